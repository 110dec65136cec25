#include "control.h"

#include "window.h"

namespace form {

Control::Control(Window &window, const ControlDesc &desc, Control *container)
    : m_window(window), m_desc(desc), m_container(container), m_visible(desc.visible)
{
}

float Control::scaled(int twips) const { return m_window.toScale(twips); }

float Control::left() const { return scaled(m_desc.left); }
float Control::top() const { return scaled(m_desc.top); }
float Control::width() const { return scaled(m_desc.width); }
float Control::height() const { return scaled(m_desc.height); }
float Control::x1() const { return scaled(m_desc.x1); }
float Control::y1() const { return scaled(m_desc.y1); }
float Control::x2() const { return scaled(m_desc.x2); }
float Control::y2() const { return scaled(m_desc.y2); }

void Control::setVisible(bool visible)
{
    // Assigning the value a control already has changes nothing on screen,
    // so the widget is spared the call.
    const bool changed = visible != m_visible;
    m_visible = visible;
    if (changed && m_view)
        m_view->setVisible(visible);
}

QString Control::text() const
{
    return m_view ? m_view->text() : QString::fromUtf8(m_desc.text.data(), qsizetype(m_desc.text.size()));
}

bool Control::isTabStop() const
{
    if (!kindInfo(kind()).canTakeFocus)
        return false;
    for (const Control *c = this; c; c = c->container())
        if (!c->isVisible() || !c->isEnabled())
            return false;
    return true;
}

} // namespace form
