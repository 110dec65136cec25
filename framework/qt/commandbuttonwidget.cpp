#include "commandbuttonwidget.h"

#include "text.h"

namespace form {

CommandButtonWidget::CommandButtonWidget(WindowEvents &window, Control &control, QWidget &parent)
    : ControlWidget(window, control, parent)
{
    setText(toQString(control.description().caption));
    // Return clicks the focused button, as Space does.
    setAutoDefault(true);
    connect(this, &QPushButton::clicked, this, [this] { raiseEvent(Event::Click); });
}

} // namespace form
