#pragma once

// A window instance and its lifecycle. Each window kind has one instance,
// reached through the kind's name and created unloaded on first use. Every
// use of the instance except unload loads it first: loading builds the
// window and its controls hidden from the description and raises Load.

#include "description.h"
#include "kinds.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

class QWidget;

namespace form {

class Control;
class Window;
class FormWidget;

using Handler = void (*)();

// Binds a handler to a control and event: {"Combo1", Event::Click,
// &Combo1_Click}; the window's own events use "Form". Checked at load: a
// binding to a control or event that does not exist is an error.
struct HandlerBinding {
    std::string_view control;
    Event event;
    Handler handler;
};

// The 32-bit platform handle of a loaded window.
using WindowHandle = std::uint32_t;

class Form {
public:
    Form(const WindowDesc &desc, std::span<const HandlerBinding> handlers);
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
    // returns at once.
    void show();
    // Hides the window and destroys it and its controls; nothing when not
    // loaded. The widgets go at the next turn of the event loop, so a handler
    // of this very window may unload it and return normally.
    void unload();

    void setScaleMode(std::int16_t mode);
    std::int16_t borderStyle();
    WindowHandle hWnd();
    QWidget *widget();

    // The loaded instance whose window has this handle, or null.
    static Form *fromHandle(WindowHandle handle);
    // How many instances are loaded, over all kinds.
    static int loadedCount();

    // Called by the widget layer. A null control means the window itself.
    void raise(const Control *control, Event event);
    void closeRequested();

private:
    void load();
    void placeOnScreen();
    void validateHandlers(const Window &window) const;
    Handler handlerFor(const Control *control, Event event) const;

    const WindowDesc &m_desc;
    std::span<const HandlerBinding> m_handlers;
    FormWidget *m_widget = nullptr;  // owns the model; deleted later at unload
    Window *m_loaded = nullptr;
    bool m_shownSinceLoad = false;
};

} // namespace form
