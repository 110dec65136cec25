#include "win32windowregion.h"

#include "regioncut.h"

#include "framework/regions/win32gdi.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace win32 {

int setWindowRegion(WId window, const QRegion &region, bool redraw)
{
    const auto hWnd = reinterpret_cast<HWND>(window);
    if (!IsWindow(hWnd))
        return 0;
    HRGN gdiRegion = toGdiRegion(region);
    const int done = ::SetWindowRgn(hWnd, gdiRegion, redraw ? TRUE : FALSE);
    // On success the system owns the region; on failure it is still ours.
    if (!done)
        DeleteObject(gdiRegion);
    return done;
}

std::optional<QRegion> windowRegion(WId window)
{
    const auto hWnd = reinterpret_cast<HWND>(window);
    HRGN copy = ::CreateRectRgn(0, 0, 0, 0);
    const int kind = IsWindow(hWnd) ? ::GetWindowRgn(hWnd, copy) : ERROR;
    std::optional<QRegion> pixels;
    if (kind != ERROR)
        pixels = fromGdiRegion(copy);
    DeleteObject(copy);
    return pixels;
}

} // namespace win32

namespace platform {

// The system shows a window only inside its window region.
bool regionHidesOutside() { return true; }

} // namespace platform
