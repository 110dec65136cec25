#include "handlers.h"

#include "control.h"
#include "error.h"
#include "window.h"

#include <algorithm>
#include <string>

namespace form {

namespace {

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

} // namespace

void validateHandlers(std::span<const HandlerBinding> handlers, const Window &window)
{
    for (const HandlerBinding &binding : handlers) {
        ControlKind kind = ControlKind::Form;
        if (binding.control != "Form") {
            const auto controls = window.controls();
            auto it = std::ranges::find(controls, binding.control, [](const auto &c) { return c->name(); });
            if (it == controls.end())
                throw Error("Handler bound to " + quoted(binding.control) + ", which " + quoted(window.name())
                            + " does not have");
            kind = (*it)->kind();
        }
        if (!raises(kind, binding.event))
            throw Error("Handler bound to " + form::quoted(std::string(binding.control) + "_"
                                                    + std::string(eventName(binding.event)))
                        + ": a " + std::string(kindInfo(kind).name) + " has no such event");
    }
}

Handler handlerFor(std::span<const HandlerBinding> handlers, const Control *control, Event event)
{
    const std::string_view name = control ? control->name() : "Form";
    for (const HandlerBinding &binding : handlers)
        if (binding.control == name && binding.event == event)
            return binding.handler;
    return nullptr;
}

} // namespace form
