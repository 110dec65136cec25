#include "windowshape.h"

#include "framework/platform/x11.h"
#include "framework/platform/x11shape.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace win32 {

namespace {

// Qt knows no empty mask: it treats one as no mask at all. An empty region
// therefore goes to Qt as one pixel outside the window, which clips away all
// of its painting and all of its input.
const QRegion kNothing(-1, -1, 1, 1);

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
        x11::applyShapes(m_widget.internalWinId(), m_region);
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
        x11::applyShapes(m_widget.internalWinId(), m_region);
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
