#include "formwidget.h"

#include "accessiblenames.h"
#include "centring.h"
#include "colours.h"
#include "controlwidget.h"
#include "shapepaint.h"
#include "text.h"
#include "widgetfactory.h"

#include "framework/model/window.h"
#include "framework/platform/destroywatch.h"
#include "framework/platform/frameextents.h"
#include "framework/platform/regioncut.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHideEvent>
#include <QIcon>
#include <QPainter>
#include <QScreen>

namespace form {

FormWidget::FormWidget(WindowEvents &form, const Window &model)
    : QWidget(nullptr, model.borderStyle() == BorderStyle::None ? Qt::Window | Qt::FramelessWindowHint : Qt::Window),
      m_form(&form),
      m_model(model),
      m_destroyWatch(std::make_unique<x11::DestroyWatch>([this] { return internalWinId(); },
                                                         [this] { closeRequested(); })),
      m_frameWatch(std::make_unique<x11::FrameExtentsWatch>(
          [this] { return m_centreWhenFramed ? internalWinId() : WId(0); },
          [this](QMargins frame) { frameBecameKnown(frame); }))
{
    const WindowDesc &d = m_model.description();
    describeForAccessibility(*this, d);
    setObjectName(toQString(d.name));
    setWindowTitle(toQString(d.caption));
    if (!d.icon.empty())
        setWindowIcon(QIcon(toQString(d.icon)));
    if ((windowFlags() & Qt::FramelessWindowHint) && !platform::regionHidesOutside()) {
        // A borderless window may be cut to a region (SetWindowRgn), whose
        // outside must then be see-through. On X11 the region is the
        // window's bounding shape, which shows nothing outside it, with or
        // without a compositor; a translucent window would cost a 32-bit
        // window and the clearing of every paint for pixels hidden anyway.
        // Elsewhere (Wayland) the region only takes the input, so the window
        // must be translucent. Whether a window can be is decided when its
        // native window is made, so it is decided here; paintEvent fills
        // only the region.
        setAttribute(Qt::WA_TranslucentBackground);
    } else {
        setAutoFillBackground(true);
    }
    setBackground(*this, toQColor(d.backColor, QApplication::palette()));
    resize(m_model.toPixels(d.clientWidth), m_model.toPixels(d.clientHeight));
    if (d.startUpPosition == StartUpPosition::CentreOwner && !(windowFlags() & Qt::FramelessWindowHint))
        x11::askFrameExtents(winId());
    buildControls();
    linkTabOrder();
}

FormWidget::~FormWidget() = default;

void FormWidget::buildControls()
{
    for (const auto &control : m_model.controls()) {
        const Control *container = control->container();
        QWidget &parent = container ? *widgetOf(*container) : *this;
        // The first control of a container lies on top: each later sibling
        // goes below all earlier ones, and showing it again keeps its place.
        if (QWidget *widget = createControlWidget(*this, *control, parent))
            widget->lower();
    }
}

void FormWidget::linkTabOrder()
{
    QWidget *previous = nullptr;
    for (const Control *control : m_model.tabOrder()) {
        if (!kindInfo(control->kind()).canTakeFocus)
            continue;
        QWidget *widget = widgetOf(*control);
        if (previous)
            setTabOrder(previous, widget);
        previous = widget;
    }
}

void FormWidget::raiseEvent(const Control *control, Event event)
{
    if (m_form)
        m_form->raiseEvent(control, event);
}

void FormWidget::closeRequested()
{
    if (m_form)
        m_form->closeRequested();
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
        frame = x11::frameExtents(winId()).value_or(frame);
    placeCentred(frame);
    // A window manager that did not say in time may still frame the window.
    m_centreWhenFramed = framed && frame.isNull();
}

void FormWidget::placeCentred(const QMargins &frame)
{
    const QScreen *target = screen() ? screen() : QGuiApplication::primaryScreen();
    if (target)
        setGeometry(QRect(centredClientPosition(target->availableGeometry(), size(), frame, target->devicePixelRatio()),
                          size()));
}

// The window manager's answer came late, or it framed the window without
// one. A window manager keeps a framed window's inside where it stands, so
// nothing else moves the window then. A frame of nothing is not taken for
// the answer: openbox sets one while it takes the window on, before the
// frame it draws.
void FormWidget::frameBecameKnown(const QMargins &frame)
{
    if (!m_centreWhenFramed || frame.isNull())
        return;
    m_centreWhenFramed = false;
    placeCentred(frame);
}

void FormWidget::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // A window manager that publishes no frame may still move the window
    // into the one it draws; Qt then knows the frame from the window tree.
    if (m_centreWhenFramed && frameGeometry().size() != size()) {
        m_centreWhenFramed = false;
        centreOnScreen();
    }
}

// A window hidden by the program and shown again stays where it was,
// whenever the frame comes.
void FormWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        m_centreWhenFramed = false;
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
    closeRequested();
}

} // namespace form
