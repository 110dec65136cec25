// A window's region in the Windows build: the system's own SetWindowRgn on
// the window's HWND, and GetWindowRgn to read it back. Windows itself then
// shows and delivers mouse input to the window only inside the region, so
// the window needs no translucency (regionCutsDrawing).

#include "framework/qt/windowshape.h"
#include "framework/regions/win32gdi.h"

#include <QWidget>
#include <QWindow>

#include <cmath>
#include <cstdint>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace win32 {

namespace {

// A window handle as the control model gives it: the low 32 bits of the
// HWND, which are all that Windows uses, sign-extended as Windows does.
HWND toHwnd(form::WindowHandle handle)
{
    return reinterpret_cast<HWND>(static_cast<std::intptr_t>(static_cast<std::int32_t>(handle)));
}

// The region in device pixels: the outline is computed in the window's own
// pixels, which Qt scales on a screen of more than 96 dots per inch.
QRegion toDevicePixels(const QRegion &region, HWND window)
{
    const QWidget *widget = QWidget::find(WId(window));
    const double scale = widget ? widget->devicePixelRatioF() : 1.0;
    if (scale == 1.0)
        return region;
    QRegion scaled;
    const auto device = [scale](int v) { return int(std::lround(v * scale)); };
    for (const QRect &r : region)
        scaled += QRect(QPoint(device(r.left()), device(r.top())),
                        QPoint(device(r.right() + 1) - 1, device(r.bottom() + 1) - 1));
    return scaled;
}

} // namespace

int SetWindowRgn(form::WindowHandle window, QRegion region, bool redraw)
{
    const HWND hWnd = toHwnd(window);
    if (!IsWindow(hWnd))
        return 0;
    HRGN gdiRegion = toGdiRegion(toDevicePixels(region, hWnd));
    // The window owns the region from here on, even when the call fails.
    const int done = ::SetWindowRgn(hWnd, gdiRegion, redraw ? TRUE : FALSE);
    if (!done)
        DeleteObject(gdiRegion);
    return done;
}

std::optional<QRegion> GetWindowRgn(form::WindowHandle window)
{
    const HWND hWnd = toHwnd(window);
    HRGN copy = ::CreateRectRgn(0, 0, 0, 0);
    const int kind = IsWindow(hWnd) ? ::GetWindowRgn(hWnd, copy) : ERROR;
    std::optional<QRegion> pixels;
    if (kind != ERROR)
        pixels = fromGdiRegion(copy);
    DeleteObject(copy);
    return pixels;
}

bool regionCutsDrawing() { return true; }

} // namespace win32
