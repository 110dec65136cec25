#pragma once

// A window's voice for what changes away from the focus: a widget that shows
// nothing and takes neither focus nor mouse, in the role of a notification
// (accessibility.cpp gives it that role), which screen readers speak when it
// shows.

#include <QWidget>

namespace form {

class AnnouncerWidget : public QWidget {
public:
    // Announces name and description in the window, in a notification of its
    // own: a screen reader reads the words when it gets to the event, so the
    // words of one announcement must never become another's. It is hidden
    // again at once, so that showing the window again does not repeat it,
    // and it replaces the one before, so that a screen reader that falls
    // behind skips what is no longer true.
    static void announce(QWidget &window, const QString &name, const QString &description);

private:
    explicit AnnouncerWidget(QWidget &window);
};

} // namespace form
