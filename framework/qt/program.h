#pragma once

// The program around the windows: running handlers one event at a time,
// ending at once, and what happens to an error that escapes a handler.

#include <QString>

#include <functional>

class QApplication;

namespace form {

// Call once before QApplication: if no display platform can start (no
// display to connect to), the program says so in one line on stderr and
// ends with status 1, instead of Qt's abort. Qt's own messages of the start
// are held until setUpApplication, so that line is the only one.
void expectDisplay();

// Application-wide settings: the stand-in for the descriptions' default
// font, the application's name and version. Call once after QApplication.
void setUpApplication(QApplication &app);

// The lifecycle reports every load and unload of a window here, so that
// the program knows when no window is left loaded.
void windowLoaded();
void windowUnloaded();

// Runs an event handler (or start-up) the way every event is handled: an
// error that escapes it shows a modal message naming it and ends the program
// with a non-zero status; when no window is loaded once it has returned, the
// program ends.
void dispatch(const std::function<void()> &work);

// Ends the program at once: no further statement runs, no event is
// delivered, no window is unloaded in the ordinary way.
[[noreturn]] void end();

enum class MessageIcon { None, Error };

// A modal message with an OK button; returns when it is dismissed.
void messageBox(const QString &text, const QString &title, MessageIcon icon);

} // namespace form
