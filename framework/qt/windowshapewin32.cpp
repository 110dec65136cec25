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
double scaleOf(const QWidget *widget) { return widget ? widget->devicePixelRatioF() : 1.0; }

// Every edge goes to the nearest pixel at the factor. At a scale of 1 or
// more, distinct edges stay distinct on the way to device pixels, and on the
// way back each device edge, divided by the scale, rounds to the edge it
// came from.
QRegion scaled(const QRegion &region, double factor)
{
    if (factor == 1.0)
        return region;
    const auto edge = [factor](int v) { return int(std::lround(v * factor)); };
    QRegion result;
    for (const QRect &r : region)
        result += QRect(QPoint(edge(r.left()), edge(r.top())), QPoint(edge(r.right() + 1) - 1, edge(r.bottom() + 1) - 1));
    return result;
}

} // namespace

int SetWindowRgn(form::WindowHandle window, QRegion region, bool redraw)
{
    const WId id = toWId(window);
    return setWindowRegion(id, scaled(region, scaleOf(QWidget::find(id))), redraw);
}

// The system gives the region back in device pixels; the caller set it in
// the window's own.
std::optional<QRegion> GetWindowRgn(form::WindowHandle window)
{
    const WId id = toWId(window);
    std::optional<QRegion> region = windowRegion(id);
    if (region)
        region = scaled(*region, 1.0 / scaleOf(QWidget::find(id)));
    return region;
}

} // namespace win32
