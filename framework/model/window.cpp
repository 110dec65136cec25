#include "window.h"

#include "error.h"

#include <algorithm>
#include <string>

namespace form {

namespace {

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// A description the types allow but the runtime cannot show: a window as a
// control, or controls under a kind that cannot hold any.
void checkPlacement(const ControlDesc &desc, std::string_view window)
{
    const std::string where = quoted(desc.name) + " on " + quoted(window);
    if (desc.kind == ControlKind::Form)
        throw Error("Control " + where + " is a Form: a window cannot be a control");
    if (!desc.children.empty() && !kindInfo(desc.kind).container)
        throw Error("Control " + where + " holds controls, but a " + std::string(kindInfo(desc.kind).name)
                    + " cannot hold any");
}

} // namespace

Window::Window(const WindowDesc &desc, double twipsPerPixel)
    : m_desc(desc), m_twipsPerPixel(twipsPerPixel), m_scaleMode(desc.scaleMode)
{
    addControls(desc.controls, nullptr);
}

void Window::addControls(const std::vector<ControlDesc> &list, Control *container)
{
    for (const ControlDesc &desc : list) {
        checkPlacement(desc, m_desc.name);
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

namespace {

// Rounds as the outline builder does; a value with no 32-bit integer, which
// the builder skips, places nothing.
int wholePixels(double pixels) { return roundHalfEven(pixels).value_or(0); }

} // namespace

int Window::toPixels(int twips) const
{
    return wholePixels(twipsToScale(twips, ScaleMode::Pixels, m_twipsPerPixel));
}

QRect Window::toPixels(const ControlDesc &box) const
{
    const auto pixels = [this](int twips) { return double(twipsToScale(twips, ScaleMode::Pixels, m_twipsPerPixel)); };
    const double left = pixels(box.left), top = pixels(box.top);
    const double right = left + pixels(box.width), bottom = top + pixels(box.height);
    return QRect(QPoint(wholePixels(left), wholePixels(top)), QPoint(wholePixels(right) - 1, wholePixels(bottom) - 1));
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
