#include "framewidget.h"

#include "shapepaint.h"
#include "text.h"

#include <QPainter>
#include <qdrawutil.h>

namespace form {

FrameWidget::FrameWidget(WindowEvents &window, Control &control, QWidget &parent)
    : ControlWidget(window, control, parent)
{
    setFrameStyle(QFrame::Box | QFrame::Sunken);
}

void FrameWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QString caption = toQString(m_control.description().caption);
    // An etched rectangle; a caption sits on its upper edge, interrupting it.
    const int captionHeight = caption.isEmpty() ? 0 : fontMetrics().height();
    const QRect box = rect().adjusted(0, captionHeight / 2, 0, 0);
    qDrawShadeRect(&painter, box, palette(), true, 1, 0);
    if (!caption.isEmpty()) {
        const QRect label(8, 0, fontMetrics().horizontalAdvance(caption) + 4, captionHeight);
        painter.fillRect(label, palette().window());
        painter.drawText(label, Qt::AlignCenter, caption);
    }
    paintWindowlessChildren(painter, m_control.window(), &m_control);
}

} // namespace form
