#pragma once

// A Qt widget as the view of one control: its control's one link to it,
// raising the kind's events on its window.

#include "framework/model/control.h"

#include <QWidget>

namespace form {

class WindowEvents;

// The widget that shows a control; null for a windowless control and while
// no widget shows the window.
QWidget *widgetOf(const Control &control);

template <typename QtWidget>
class ControlWidget : public QtWidget, public ControlView {
public:
    ControlWidget(WindowEvents &window, Control &control, QWidget &parent);
    ~ControlWidget() { m_control.attachView(nullptr); }
    void setVisible(bool visible) override { QtWidget::setVisible(visible); }

protected:
    void raiseEvent(Event event) const;

    WindowEvents &m_window;
    Control &m_control;
};

} // namespace form
