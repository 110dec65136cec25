#pragma once

// A window instance and its lifecycle. Each window kind has one instance,
// reached through the kind's name and created unloaded on first use. Every
// use of the instance except unload loads it first: loading builds the
// window's model and the widget that shows it, hidden, from the description
// and raises Load. The instance owns both halves while the window is loaded.

#include "windowevents.h"

#include "framework/model/description.h"
#include "framework/model/handlers.h"
#include "framework/model/kinds.h"
#include "framework/model/windowhandle.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

class QWidget;

namespace form {

class Control;
class Window;

class Form : public WindowEvents {
public:
    // The description and the handlers are static data, kept by reference.
    Form(const WindowDesc &desc, std::span<const HandlerBinding> handlers);
    Form(const WindowDesc &&, std::span<const HandlerBinding>) = delete;
    ~Form();

    Form(const Form &) = delete;
    Form &operator=(const Form &) = delete;

    std::string_view name() const { return m_desc.name; }
    bool isLoaded() const { return m_loaded != nullptr; }

    Window &window();
    Control &control(std::string_view name, std::optional<std::int16_t> index = {});

    bool isVisible();
    void setVisible(bool visible);
    // Shows the window modeless and without an owner, activates it and
    // returns at once. Only the first show after a load places the window
    // and gives the focus to its first tab stop.
    void show();
    // Hides the window and destroys it and its controls; nothing when not
    // loaded. The widgets go at the next turn of the event loop, so a handler
    // of this very window may unload it and return normally.
    void unload();

    void setScaleMode(ScaleMode mode);
    BorderStyle borderStyle();
    // The platform's handle of the window: Qt's window id, which
    // QWidget::find maps back to the widget.
    WindowHandle hWnd();
    QWidget *widget();

    // Runs the handler bound to an event of a control (null: the window).
    void raiseEvent(const Control *control, Event event) override;
    // A close request from the user: the window's CloseRequest handler if
    // it has one, otherwise unload.
    void closeRequested() override;

private:
    class Loaded;

    Loaded &loaded();
    Handler handlerFor(const Control *control, Event event) const;

    const WindowDesc &m_desc;
    std::span<const HandlerBinding> m_handlers;
    Loaded *m_loaded = nullptr;  // deleted later, at the event loop, by unload
};

} // namespace form
