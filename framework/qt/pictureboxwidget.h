#pragma once

#include "controlwidget.h"

#include <QFrame>
#include <QImage>

namespace form {

// A picture box: its picture at its pixel size in a sunken frame, a focus
// ring when it has the focus, and Click on a press and release inside it.
class PictureBoxWidget : public ControlWidget<QFrame> {
public:
    PictureBoxWidget(WindowEvents &window, Control &control, QWidget &parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QImage m_picture;  // null until first painted
    double m_pictureRatio = 1;  // the device pixel ratio it was chosen for
    bool m_pressed = false;
};

} // namespace form
