#include "formwidget.h"

#include "accessibility.h"
#include "centring.h"
#include "form.h"
#include "frameextents.h"
#include "shapepaint.h"
#include "widgets.h"
#include "window.h"
#include "windowshape.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QScreen>

#ifdef Q_OS_LINUX
#include <xcb/xcb.h>
#endif

namespace form {

FormWidget::FormWidget(Form &form, const Window &model)
    : QWidget(nullptr, model.borderStyle() == BorderStyle::None ? Qt::Window | Qt::FramelessWindowHint : Qt::Window),
      m_form(&form),
      m_model(model)
{
    const WindowDesc &d = m_model.description();
    describeForAccessibility(*this, d);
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
    setBackground(*this, toQColor(d.backColor, QApplication::palette()));
    resize(m_model.toPixels(d.clientWidth), m_model.toPixels(d.clientHeight));
    if (d.startUpPosition == StartUpPosition::CentreOwner && !(windowFlags() & Qt::FramelessWindowHint))
        askFrameExtents(*this);
    buildControls();
    linkTabOrder();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

void FormWidget::buildControls()
{
    for (const auto &control : m_model.controls()) {
        const Control *container = control->container();
        QWidget &parent = container ? container->view()->widget() : *this;
        // The first control of a container lies on top: each later sibling
        // goes below all earlier ones, and showing it again keeps its place.
        if (ControlView *view = createControlWidget(*this, *control, parent))
            view->widget().lower();
    }
}

void FormWidget::linkTabOrder()
{
    QWidget *previous = nullptr;
    for (const Control *control : m_model.tabOrder()) {
        if (!kindInfo(control->kind()).canTakeFocus)
            continue;
        QWidget *widget = &control->view()->widget();
        if (previous)
            setTabOrder(previous, widget);
        previous = widget;
    }
}

void FormWidget::raiseEvent(const Control *control, Event event) const
{
    if (m_form)
        m_form->raiseEvent(control, event);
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
    paintWindowlessChildren(painter, m_model, nullptr);
}

void FormWidget::closeEvent(QCloseEvent *event)
{
    // The lifecycle decides what a close request does; the widget itself
    // never just closes.
    event->ignore();
    if (m_form)
        m_form->closeRequested();
}

bool FormWidget::nativeEventFilter([[maybe_unused]] const QByteArray &eventType,
                                   [[maybe_unused]] void *message, qintptr *)
{
#ifdef Q_OS_LINUX
    // Any X client may destroy any window. When another one destroys this
    // one, the window is gone for good: that is taken as a close request,
    // so that the program never runs on with no window to show.
    if (eventType != "xcb_generic_event_t" || !m_form)
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
        return false;
    const auto *destroyed = static_cast<const xcb_destroy_notify_event_t *>(message);
    if (destroyed->window == internalWinId())
        m_form->closeRequested();
#endif
    // On Windows no other program can destroy this one's windows.
    return false;
}

} // namespace form
