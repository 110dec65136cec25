#include "windowshape.h"

#include "x11.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace win32 {

namespace {

// Qt knows no empty mask: it treats one as no mask at all. An empty region
// therefore goes to Qt as one pixel outside the window, which clips away all
// of its painting and all of its input.
const QRegion kNothing(-1, -1, 1, 1);

// The SHAPE extension when the program runs on X11 and the server has it.
xcb_connection_t *shapeConnection()
{
    xcb_connection_t *connection = x11::connection();
    if (!connection)
        return nullptr;
    const xcb_query_extension_reply_t *shape = xcb_get_extension_data(connection, &xcb_shape_id);
    return shape && shape->present ? connection : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Shadowing compositors (xcompmgr, picom) draw a window's shadow under its
// whole rectangle, so the cut-away parts of a shaped window turn dark. Two
// properties of the window itself ask them not to:
// - _GTK_FRAME_EXTENTS, here all zero, says that the window draws whatever
//   frame and shadow it has; picom's sample configuration, which most
//   configurations start from, excludes such windows from shadows, and
//   mutter then draws none of its own either;
// - _COMPTON_SHADOW 0, which picom honours on the outermost window only:
//   under a window manager that reparents, the frame is outermost, so it
//   counts only where nothing reparents the window.
void declineShadows(xcb_connection_t *connection, xcb_window_t window)
{
    static const xcb_atom_t frameExtents = internAtom(connection, "_GTK_FRAME_EXTENTS");
    static const xcb_atom_t shadow = internAtom(connection, "_COMPTON_SHADOW");
    const std::uint32_t noExtents[4] = {0, 0, 0, 0};
    const std::uint32_t noShadow = 0;
    if (frameExtents != XCB_ATOM_NONE)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, frameExtents, XCB_ATOM_CARDINAL, 32, 4,
                            noExtents);
    if (shadow != XCB_ATOM_NONE)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, shadow, XCB_ATOM_CARDINAL, 32, 1, &noShadow);
}

// What Qt cannot say on X11. Qt sets only a window's bounding shape from its
// mask, so the input shape is made a copy of it on the server: the window
// takes the mouse exactly where it is drawn, and says so when asked. And an
// empty region is no rectangles at all, a shape that X11 allows and a mask
// cannot express: on the server it replaces the pixel outside the window
// that stands for it in Qt. A window cut to a region also declines the
// compositor's rectangular shadow.
void applyX11Shapes(QWidget &widget, const QRegion &region)
{
    xcb_connection_t *connection = shapeConnection();
    if (!connection || !widget.internalWinId())
        return;
    const auto window = xcb_window_t(widget.internalWinId());
    if (region.isEmpty()) {
        for (const xcb_shape_kind_t kind : {XCB_SHAPE_SK_BOUNDING, XCB_SHAPE_SK_INPUT})
            xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_UNSORTED, window, 0, 0, 0,
                                 nullptr);
    } else {
        xcb_shape_combine(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_SHAPE_SK_BOUNDING, window, 0, 0,
                          window);
    }
    declineShadows(connection, window);
    xcb_flush(connection);
}

// Holds a window's region for as long as the window lives (it is a child of
// the window's widget) and gives it to each native window and each showing
// anew:
// - a new native window (Qt makes one again after destroy()) starts out
//   with the mask that Qt gives it, not with the input shape;
// - Qt's Wayland plugin sends the stored mask again, unscaled, whenever the
//   window is shown, so at a scale other than 1 the input region would be
//   wrong. QWidget::setMask skips a region that has not changed, so the
//   mask goes to the native window directly, once the window is exposed
//   after each show and before anything of it is drawn.
class WindowRegion : public QObject {
    Q_OBJECT

public:
    explicit WindowRegion(QWidget &widget) : QObject(&widget), m_widget(widget)
    {
        widget.installEventFilter(this);
        watchWindow();
    }

    static WindowRegion &of(QWidget &widget)
    {
        auto *held = widget.findChild<WindowRegion *>(QString(), Qt::FindDirectChildrenOnly);
        return held ? *held : *new WindowRegion(widget);
    }
    static const WindowRegion *find(const QWidget &widget)
    {
        return widget.findChild<WindowRegion *>(QString(), Qt::FindDirectChildrenOnly);
    }

    const QRegion &region() const { return m_region; }

    void setRegion(QRegion region)
    {
        m_region = std::move(region);
        m_widget.setMask(m_region.isEmpty() ? kNothing : m_region);
        applyX11Shapes(m_widget, m_region);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_widget) {
            if (event->type() == QEvent::WinIdChange && m_widget.internalWinId()) {
                watchWindow();
                reapply();
            } else if (event->type() == QEvent::Show) {
                m_reapplyOnExpose = true;
            }
        } else if (watched == m_window && event->type() == QEvent::Expose && m_reapplyOnExpose
                   && m_window->isExposed()) {
            m_reapplyOnExpose = false;
            reapply();
        }
        return false;
    }

private:
    void watchWindow()
    {
        QWindow *window = m_widget.windowHandle();
        if (window == m_window)
            return;
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window;
        if (m_window)
            m_window->installEventFilter(this);
    }

    void reapply()
    {
        if (m_window)
            m_window->setMask(m_widget.mask());
        applyX11Shapes(m_widget, m_region);
    }

    QWidget &m_widget;
    QPointer<QWindow> m_window;  // Qt deletes it with the native window
    QRegion m_region;
    bool m_reapplyOnExpose = false;
};

// Qt's own mapping from native window ids to widgets.
QWidget *widgetOf(form::WindowHandle handle)
{
    QWidget *widget = QWidget::find(WId(handle));
    return widget && widget->isWindow() ? widget : nullptr;
}

} // namespace

int SetWindowRgn(form::WindowHandle window, QRegion region, bool redraw)
{
    QWidget *widget = widgetOf(window);
    if (!widget)
        return 0;
    WindowRegion::of(*widget).setRegion(std::move(region));
    if (redraw && widget->isVisible())
        widget->repaint();
    return 1;
}

bool regionCutsDrawing()
{
    // A translucent window would cost X11 a 32-bit window and the clearing
    // of every paint, for pixels that the bounding shape hides anyway.
    return x11::connection() != nullptr;
}

std::optional<QRegion> GetWindowRgn(form::WindowHandle window)
{
    const QWidget *widget = widgetOf(window);
    if (const WindowRegion *held = widget ? WindowRegion::find(*widget) : nullptr)
        return held->region();
    return std::nullopt;
}

} // namespace win32

#include "windowshape.moc"
