#include "formwidget.h"

#include "accessibility.h"
#include "form.h"
#include "frameextents.h"
#include "shapepaint.h"
#include "widgets.h"
#include "window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QScreen>

namespace form {

FormWidget::FormWidget(Form &form, std::unique_ptr<Window> model)
    : QWidget(nullptr, model->borderStyle() == 0 ? Qt::Window | Qt::FramelessWindowHint : Qt::Window),
      m_form(&form),
      m_model(std::move(model))
{
    const WindowDesc &d = m_model->description();
    describeForAccessibility(*this, d);
    setObjectName(toQString(d.name));
    setWindowTitle(toQString(d.caption));
    if (!d.icon.empty())
        setWindowIcon(QIcon(toQString(d.icon)));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(d.backColor, pal));
    setPalette(pal);
    resize(m_model->toPixels(d.clientWidth), m_model->toPixels(d.clientHeight));
    if (d.startUpPosition == 1 && !(windowFlags() & Qt::FramelessWindowHint))
        askFrameExtents(*this);
    buildControls();
    linkTabOrder();
}

FormWidget::~FormWidget() = default;

void FormWidget::buildControls()
{
    const auto controls = m_model->controls();
    m_widgets.assign(controls.size(), nullptr);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        Control &control = *controls[i];
        QWidget *parent = this;
        if (const Control *container = control.container())
            parent = widgetFor(*container);
        m_widgets[i] = createControlWidget(*this, control, parent);
        // The first control of a container lies on top: each later sibling
        // goes below all earlier ones, and showing it again keeps its place.
        if (m_widgets[i])
            m_widgets[i]->lower();
    }
}

void FormWidget::linkTabOrder()
{
    QWidget *previous = nullptr;
    for (const Control *control : m_model->tabOrder()) {
        QWidget *widget = widgetFor(*control);
        if (!widget || !kindInfo(control->kind()).canTakeFocus)
            continue;
        if (previous)
            setTabOrder(previous, widget);
        previous = widget;
    }
}

QWidget *FormWidget::widgetFor(const Control &control) const
{
    const auto controls = m_model->controls();
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i].get() == &control)
            return m_widgets[i];
    return nullptr;
}

void FormWidget::raise(const Control *control, Event event) const
{
    if (m_form)
        m_form->raise(control, event);
}

void FormWidget::centreOnScreen()
{
    const QScreen *target = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!target)
        return;
    // The frame is the window manager's. Before the window is first mapped,
    // its answer to the question asked while the window was built says how
    // big the frame will be, so that the window appears centred at once.
    const QRect outside = frameGeometry(), inside = geometry();
    QMargins frame(inside.left() - outside.left(), inside.top() - outside.top(), outside.right() - inside.right(),
                   outside.bottom() - inside.bottom());
    const bool framed = !(windowFlags() & Qt::FramelessWindowHint);
    if (framed && frame.isNull() && !isVisible())
        frame = frameExtents(*this).value_or(QMargins());
    const QRect area = target->availableGeometry();
    const QSize outer = size().grownBy(frame);
    const QPoint corner(area.x() + (area.width() - outer.width()) / 2,
                        area.y() + (area.height() - outer.height()) / 2);
    setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), size()));
    // A window manager that did not say may still frame the window: centre
    // once more when the frame becomes known.
    m_centreWhenFramed = framed && frame.isNull();
}

void FormWidget::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (m_centreWhenFramed && frameGeometry().size() != size()) {
        m_centreWhenFramed = false;
        centreOnScreen();
    }
}

void FormWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintWindowlessChildren(painter, *m_model, nullptr);
}

void FormWidget::closeEvent(QCloseEvent *event)
{
    // The lifecycle decides what a close request does; the widget itself
    // never just closes.
    event->ignore();
    if (m_form)
        m_form->closeRequested();
}

} // namespace form
