#pragma once

// A control of a loaded window: its description values plus what changes at
// run time. This is the display-free model; a windowed control that is shown
// holds the one link to its widget, a ControlView, which the widget layer
// implements.

#include "description.h"
#include "kinds.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

namespace form {

class Window;

// The widget that shows a control, as the model sees it: the model shows and
// hides it, and reads live values that only the widget knows (the text of an
// edit field).
class ControlView {
public:
    virtual void setVisible(bool visible) = 0;
    virtual QString text() const { return {}; }

protected:
    ~ControlView() = default;
};

class Control {
public:
    Control(Window &window, const ControlDesc &desc, Control *container);
    Control(Window &, const ControlDesc &&, Control *) = delete;

    Control(const Control &) = delete;
    Control &operator=(const Control &) = delete;

    ControlKind kind() const { return m_desc.kind; }
    bool isKind(ControlKind kind) const { return m_desc.kind == kind; }
    std::string_view name() const { return m_desc.name; }
    std::optional<std::int16_t> index() const { return m_desc.index; }
    const ControlDesc &description() const { return m_desc; }
    Window &window() const { return m_window; }
    Control *container() const { return m_container; }  // null: the window itself

    // Lengths in the window's current scale.
    float left() const;
    float top() const;
    float width() const;
    float height() const;
    float x1() const;
    float y1() const;
    float x2() const;
    float y2() const;

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    bool isEnabled() const { return m_desc.enabled; }
    std::int16_t shape() const { return m_desc.shape; }
    std::int16_t backStyle() const { return m_desc.backStyle; }
    std::optional<std::int16_t> tabIndex() const { return m_desc.tabIndex; }

    // The text of a combo box's edit field; the description's text before a
    // widget shows the control.
    QString text() const;

    // Whether Tab may move the focus here: a kind that takes the focus,
    // visible and enabled, in containers that are visible and enabled too.
    bool isTabStop() const;

    // The widget showing this control; null for a windowless control and
    // while no widget shows the window.
    ControlView *view() const { return m_view; }
    void attachView(ControlView *view) { m_view = view; }

private:
    float scaled(int twips) const;

    Window &m_window;
    const ControlDesc &m_desc;
    Control *m_container;
    ControlView *m_view = nullptr;
    bool m_visible;
};

} // namespace form
