#include "controlwidget.h"

#include "colours.h"
#include "text.h"
#include "windowevents.h"

#include <QComboBox>
#include <QFrame>
#include <QPushButton>

namespace form {

namespace {

QFont toQFont(const Font &font)
{
    QFont f(toQString(font.face));
    f.setPointSizeF(font.points);
    f.setWeight(QFont::Weight(font.weight));
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikethrough);
    return f;
}

// A control whose description keeps the default font uses the
// application's, which already stands for it: setting it again would only
// cost font-change events.
void setDescribedFont(QWidget &widget, const Font &font)
{
    if (font != Font{})
        widget.setFont(toQFont(font));
}

} // namespace

QWidget *widgetOf(const Control &control)
{
    return dynamic_cast<QWidget *>(control.view());
}

template <typename QtWidget>
ControlWidget<QtWidget>::ControlWidget(WindowEvents &window, Control &control, QWidget &parent)
    : QtWidget(&parent), m_window(window), m_control(control)
{
    this->setObjectName(toQString(control.name()));
    setBackground(*this, parent.palette().color(QPalette::Window));
    setDescribedFont(*this, control.description().font);
    control.attachView(this);
}

template <typename QtWidget>
void ControlWidget<QtWidget>::raiseEvent(Event event) const
{
    m_window.raiseEvent(&m_control, event);
}

template class ControlWidget<QFrame>;
template class ControlWidget<QComboBox>;
template class ControlWidget<QPushButton>;

} // namespace form
