#include "commandbuttonwidget.h"

#include "text.h"

#include <QPainter>

namespace form {

CommandButtonWidget::CommandButtonWidget(WindowEvents &window, Control &control, QWidget &parent)
    : ControlWidget(window, control, parent)
{
    setText(toQString(control.description().caption));
    // Return clicks the focused button, as Space does.
    setAutoDefault(true);
    connect(this, &QPushButton::clicked, this, [this] { raiseEvent(Event::Click); });
}

void CommandButtonWidget::paintEvent(QPaintEvent *event)
{
    // A button is a rectangle to the outline builder, which keeps all of it;
    // the style may round its corners, and the window's background would
    // then show there, inside the outline. The button's own face fills them.
    QPainter(this).fillRect(rect(), palette().button());
    QPushButton::paintEvent(event);
}

} // namespace form
