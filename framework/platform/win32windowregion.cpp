#include "win32windowregion.h"

#include <vector>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace win32 {

namespace {

HRGN toGdi(const QRegion &region)
{
    const auto count = std::size_t(region.rectCount());
    std::vector<char> buffer(sizeof(RGNDATAHEADER) + sizeof(RECT) * count);
    auto *data = reinterpret_cast<RGNDATA *>(buffer.data());
    data->rdh = {sizeof(RGNDATAHEADER), RDH_RECTANGLES, DWORD(count), DWORD(sizeof(RECT) * count), {0, 0, 0, 0}};
    const QRect bounds = region.boundingRect();
    data->rdh.rcBound = {bounds.left(), bounds.top(), bounds.left() + bounds.width(), bounds.top() + bounds.height()};
    auto *rects = reinterpret_cast<RECT *>(data->Buffer);
    for (const QRect &rect : region)
        *rects++ = {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
    return ExtCreateRegion(nullptr, DWORD(buffer.size()), data);
}

QRegion fromGdi(HRGN region)
{
    const DWORD size = GetRegionData(region, 0, nullptr);
    if (size < sizeof(RGNDATAHEADER))
        return {};
    std::vector<char> buffer(size);
    auto *data = reinterpret_cast<RGNDATA *>(buffer.data());
    if (GetRegionData(region, size, data) != size)
        return {};
    QRegion pixels;
    const auto *rects = reinterpret_cast<const RECT *>(data->Buffer);
    for (DWORD i = 0; i < data->rdh.nCount; ++i) {
        const RECT &r = rects[i];
        if (r.left < r.right && r.top < r.bottom)
            pixels += QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    return pixels;
}

} // namespace

int setWindowRegion(WId window, const QRegion &region, bool redraw)
{
    const auto hWnd = reinterpret_cast<HWND>(window);
    if (!IsWindow(hWnd))
        return 0;
    HRGN gdiRegion = toGdi(region);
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
        pixels = fromGdi(copy);
    DeleteObject(copy);
    return pixels;
}

} // namespace win32
