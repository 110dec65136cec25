#pragma once

#include "controlwidget.h"

#include <QFrame>

namespace form {

// A frame: an etched rectangle with its caption on the upper edge, and the
// windowless controls it holds painted on it.
class FrameWidget : public ControlWidget<QFrame> {
public:
    FrameWidget(WindowEvents &window, Control &control, QWidget &parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace form
