#include "windowshape.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace win32 {

namespace {

// Holds a window's region for as long as the window lives (it is a child of
// the window's widget) and puts the X11 shapes back whenever Qt gives the
// widget a new native window, which starts out unshaped.
class WindowRegion : public QObject {
public:
    explicit WindowRegion(QWidget *widget) : QObject(widget), m_widget(widget)
    {
        setObjectName(QStringLiteral("win32-window-region"));
        widget->installEventFilter(this);
    }

    const QRegion &region() const { return m_region; }
    void setRegion(QRegion region) { m_region = std::move(region); }

    static WindowRegion *of(QWidget *widget)
    {
        return widget->findChild<WindowRegion *>(QStringLiteral("win32-window-region"), Qt::FindDirectChildrenOnly);
    }

    void apply();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget && event->type() == QEvent::WinIdChange && m_widget->internalWinId())
            apply();
        return false;
    }

private:
    QWidget *m_widget;
    QRegion m_region;
};

QWidget *widgetOf(form::WindowHandle handle)
{
    return QWidget::find(WId(handle));
}

xcb_connection_t *x11Connection()
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return nullptr;
    const xcb_query_extension_reply_t *shape = xcb_get_extension_data(connection, &xcb_shape_id);
    return shape && shape->present ? connection : nullptr;
}

// The region's rectangles in the native pixels of the window (Qt's device
// independent pixels times the window's scale factor), clamped to what the
// X protocol can carry.
std::vector<xcb_rectangle_t> nativeRectangles(const QRegion &region, qreal scale)
{
    const auto native = [scale](int v) { return std::clamp(std::lround(v * scale), long(SHRT_MIN), long(SHRT_MAX)); };
    std::vector<xcb_rectangle_t> rects;
    rects.reserve(std::size_t(region.rectCount()));
    for (const QRect &r : region) {
        const long x0 = native(r.left()), y0 = native(r.top());
        const long x1 = native(r.right() + 1), y1 = native(r.bottom() + 1);
        if (x1 > x0 && y1 > y0)
            rects.push_back({int16_t(x0), int16_t(y0), uint16_t(x1 - x0), uint16_t(y1 - y0)});
    }
    return rects;
}

// Sets both the bounding shape (what is drawn) and the input shape (what
// takes the mouse) of the window. No rectangles at all is a valid shape on
// X11: the window shows nothing and takes no input, which a QWidget mask
// cannot say.
bool applyX11Shapes(QWidget *widget, const QRegion &region)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || !widget->internalWinId())
        return false;
    const qreal scale = widget->windowHandle() ? widget->windowHandle()->devicePixelRatio() : 1.0;
    const std::vector<xcb_rectangle_t> rects = nativeRectangles(region, scale);
    const auto window = xcb_window_t(widget->internalWinId());
    for (const xcb_shape_kind_t kind : {XCB_SHAPE_SK_BOUNDING, XCB_SHAPE_SK_INPUT})
        xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_UNSORTED, window, 0, 0,
                             uint32_t(rects.size()), rects.data());
    xcb_flush(connection);
    return true;
}

void WindowRegion::apply()
{
    // Qt clips its own painting to the widget's mask, and on X11 it sets the
    // bounding shape from it. It treats an empty mask as no mask at all, so
    // an empty region goes to Qt as one pixel outside the window, which
    // clips away all painting. The X11 shapes are set after Qt's, so they
    // are the ones that stay.
    m_widget->setMask(m_region.isEmpty() ? QRegion(-1, -1, 1, 1) : m_region);
    applyX11Shapes(m_widget, m_region);
}

} // namespace

int SetWindowRgn(form::WindowHandle window, QRegion region, bool redraw)
{
    QWidget *widget = widgetOf(window);
    if (!widget)
        return 0;
    WindowRegion *held = WindowRegion::of(widget);
    if (!held)
        held = new WindowRegion(widget);
    held->setRegion(std::move(region));
    held->apply();
    if (redraw && widget->isVisible())
        widget->repaint();
    return 1;
}

std::optional<QRegion> GetWindowRgn(form::WindowHandle window)
{
    QWidget *widget = widgetOf(window);
    if (const WindowRegion *held = widget ? WindowRegion::of(widget) : nullptr)
        return held->region();
    return std::nullopt;
}

} // namespace win32
