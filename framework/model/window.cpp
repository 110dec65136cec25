#include "window.h"

#include <algorithm>

namespace form {

Window::Window(const WindowDesc &desc, double twipsPerPixel)
    : m_desc(desc), m_twipsPerPixel(twipsPerPixel), m_scaleMode(desc.scaleMode)
{
    addControls(desc.controls, nullptr);
}

void Window::addControls(const std::vector<ControlDesc> &list, Control *container)
{
    for (const ControlDesc &desc : list) {
        m_controls.push_back(std::make_unique<Control>(*this, desc, container));
        addControls(desc.children, m_controls.back().get());
    }
}

Control *Window::find(std::string_view name, std::optional<std::int16_t> index) const
{
    for (const auto &control : m_controls)
        if (control->name() == name && control->index() == index)
            return control.get();
    return nullptr;
}

int Window::toPixels(int twips) const
{
    return int(twipsToScale(twips, ScaleMode::Pixels, m_twipsPerPixel));
}

std::vector<Control *> Window::tabOrder() const
{
    std::vector<Control *> order;
    for (const auto &control : m_controls)
        if (control->tabIndex())
            order.push_back(control.get());
    std::ranges::stable_sort(order, {}, [](const Control *c) { return *c->tabIndex(); });
    return order;
}

Control *Window::firstTabStop() const
{
    for (Control *control : tabOrder())
        if (control->isTabStop())
            return control;
    return nullptr;
}

} // namespace form
