#pragma once

// Event handlers and their bindings to the controls of a window, as the
// window's code declares them. The bindings are checked against the loaded
// window's model; nothing here needs a display.

#include "kinds.h"

#include <span>
#include <string_view>

namespace form {

class Control;
class Window;

using Handler = void (*)();

// Binds a handler to a control and event: {"Combo1", Event::Click,
// &Combo1_Click}; the window's own events use "Form". Checked at load: a
// binding to a control or event that does not exist is an error.
struct HandlerBinding {
    std::string_view control;
    Event event;
    Handler handler;
};

// Throws Error for the first binding to a control that the window lacks or
// to an event that the control's kind does not raise.
void validateHandlers(std::span<const HandlerBinding> handlers, const Window &window);

// The handler bound to an event of a control (null: the window), or null.
Handler handlerFor(std::span<const HandlerBinding> handlers, const Control *control, Event event);

} // namespace form
