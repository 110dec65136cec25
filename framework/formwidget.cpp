#include "formwidget.h"

#include "centring.h"
#include "form.h"
#include "frameextents.h"
#include "shapepaint.h"
#include "widgets.h"
#include "window.h"
#include "windowshape.h"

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
    setObjectName(toQString(d.name));
    setWindowTitle(toQString(d.caption));
    if (!d.icon.empty())
        setWindowIcon(QIcon(toQString(d.icon)));
    if ((windowFlags() & Qt::FramelessWindowHint) && !win32::regionCutsDrawing()) {
        // A borderless window may be cut to a region (SetWindowRgn), whose
        // outside must then be see-through. Whether a window can be is
        // decided when its native window is made, so it is decided here;
        // paintEvent fills only the region.
        setAttribute(Qt::WA_TranslucentBackground);
    } else {
        setAutoFillBackground(true);
    }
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
    // The frame is the window manager's, and it measures it in device
    // pixels. Before the window is first mapped, its answer to the question
    // asked while the window was built says how big the frame will be, so
    // that the window appears centred at once; once the window is framed
    // Qt knows it too, but in its own pixels, rounded.
    const double scale = target->devicePixelRatio();
    const QRect outside = frameGeometry(), inside = geometry();
    QMargins frame = QMargins(inside.left() - outside.left(), inside.top() - outside.top(),
                              outside.right() - inside.right(), outside.bottom() - inside.bottom())
                     * scale;
    const bool framed = !(windowFlags() & Qt::FramelessWindowHint);
    if (framed && (!frame.isNull() || !isVisible()))
        frame = frameExtents(*this).value_or(frame);
    setGeometry(QRect(centredClientPosition(target->availableGeometry(), size(), frame, scale), size()));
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
    if (testAttribute(Qt::WA_TranslucentBackground)) {
        // A translucent window starts out transparent: only its region (its
        // mask; all of it when it has none) is filled.
        painter.setClipRegion(mask().isEmpty() ? QRegion(rect()) : mask());
        painter.fillRect(rect(), palette().window());
    }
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
