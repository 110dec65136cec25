// A window's region in the Windows build: the system's own SetWindowRgn on
// the window's HWND (the platform layer makes the call). Windows itself
// then shows and delivers mouse input to the window only inside the
// region, so the window needs no translucency.

#include "windowshape.h"

#include "framework/platform/win32windowregion.h"

#include <QWidget>

#include <cmath>
#include <cstdint>

namespace win32 {

namespace {

// A window handle as the control model gives it: the low 32 bits of the
// HWND, which are all that Windows uses, sign-extended as Windows does.
WId toWId(form::WindowHandle handle)
{
    return WId(static_cast<std::intptr_t>(static_cast<std::int32_t>(handle)));
}

// The outline is computed in the window's own pixels, which Qt scales on a
// screen of more than 96 dots per inch; the system counts device pixels.
QRegion toDevicePixels(const QRegion &region, const QWidget *widget)
{
    const double scale = widget ? widget->devicePixelRatioF() : 1.0;
    if (scale == 1.0)
        return region;
    const auto device = [scale](int v) { return int(std::lround(v * scale)); };
    QRegion scaled;
    for (const QRect &r : region)
        scaled += QRect(QPoint(device(r.left()), device(r.top())),
                        QPoint(device(r.right() + 1) - 1, device(r.bottom() + 1) - 1));
    return scaled;
}

} // namespace

int SetWindowRgn(form::WindowHandle window, QRegion region, bool redraw)
{
    const WId id = toWId(window);
    return setWindowRegion(id, toDevicePixels(region, QWidget::find(id)), redraw);
}

std::optional<QRegion> GetWindowRgn(form::WindowHandle window) { return windowRegion(toWId(window)); }

bool regionCutsDrawing() { return true; }

} // namespace win32
