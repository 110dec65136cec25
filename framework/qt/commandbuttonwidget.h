#pragma once

#include "controlwidget.h"

#include <QPushButton>

namespace form {

// A push button with its caption; Click on a click, Space or Return.
class CommandButtonWidget : public ControlWidget<QPushButton> {
public:
    CommandButtonWidget(WindowEvents &window, Control &control, QWidget &parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace form
