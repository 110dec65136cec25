#include "pictureboxwidget.h"

#include "colours.h"
#include "pictures.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

namespace form {

PictureBoxWidget::PictureBoxWidget(WindowEvents &window, Control &control, QWidget &parent)
    : ControlWidget(window, control, parent)
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    const Colour back = control.description().backColor.value_or(SystemColour::ButtonFace);
    setBackground(*this, toQColor(back, QApplication::palette()));
}

void PictureBoxWidget::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    // The decoded picture is shared with the cache, not copied. A screen of
    // another pixel ratio (the window moved) may want the other picture.
    const std::string_view path = m_control.description().picture;
    const double ratio = devicePixelRatioF();
    if ((m_picture.isNull() || ratio != m_pictureRatio) && !path.empty()) {
        m_picture = picture(path, ratio);
        m_pictureRatio = ratio;
    }
    QPainter painter(this);
    const QRect client = contentsRect();
    painter.setClipRect(client);
    painter.drawImage(client.topLeft(), m_picture);
    if (hasFocus()) {
        // Keyboard users see where the focus is: a dotted rectangle of
        // alternating dark and light pixels, which shows on any picture.
        const QRect ring = client.adjusted(1, 1, -2, -2);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(ring);
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter.drawRect(ring);
    }
}

void PictureBoxWidget::focusInEvent(QFocusEvent *event)
{
    QFrame::focusInEvent(event);
    update();
}

void PictureBoxWidget::focusOutEvent(QFocusEvent *event)
{
    QFrame::focusOutEvent(event);
    update();
}

void PictureBoxWidget::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QFrame::mousePressEvent(event);
}

void PictureBoxWidget::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        raiseEvent(Event::Click);
}

} // namespace form
