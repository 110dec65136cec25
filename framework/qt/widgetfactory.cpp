#include "widgetfactory.h"

#include "accessiblenames.h"
#include "comboboxwidget.h"
#include "commandbuttonwidget.h"
#include "framewidget.h"
#include "pictureboxwidget.h"

#include "framework/model/window.h"

namespace form {

namespace {

// Places a control's widget in its container at the description's position.
void place(QWidget &widget, const Control &control)
{
    const ControlDesc &d = control.description();
    const Window &window = control.window();
    widget.setGeometry(window.toPixels(d.left), window.toPixels(d.top), window.toPixels(d.width),
                       window.toPixels(d.height));
    widget.setVisible(control.isVisible());
    widget.setEnabled(control.isEnabled());
}

} // namespace

QWidget *createControlWidget(WindowEvents &window, Control &control, QWidget &parent)
{
    QWidget *widget = nullptr;
    switch (control.kind()) {
    case ControlKind::PictureBox: widget = new PictureBoxWidget(window, control, parent); break;
    case ControlKind::Frame: widget = new FrameWidget(window, control, parent); break;
    case ControlKind::ComboBox: widget = new ComboBoxWidget(window, control, parent); break;
    case ControlKind::CommandButton: widget = new CommandButtonWidget(window, control, parent); break;
    case ControlKind::Form:
    case ControlKind::Shape:
    case ControlKind::Line:
        return nullptr;
    }
    // Described once the widget is whole: naming it may already create its
    // accessible interface, which is chosen by the widget's own class.
    describeForAccessibility(*widget, control.description());
    place(*widget, control);
    return widget;
}

} // namespace form
