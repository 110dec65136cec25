// The frame around a top-level window in the Windows build. Windows draws
// the frame itself, from the window's styles, so its size is known as soon
// as the native window exists; nobody needs to be asked.

#include "frameextents.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace x11 {

void askFrameExtents(WId) {}

std::optional<QMargins> frameExtents(WId window)
{
    const auto hWnd = reinterpret_cast<HWND>(window);
    RECT frame = {0, 0, 0, 0};
    const auto style = DWORD(GetWindowLongPtrW(hWnd, GWL_STYLE));
    const auto extendedStyle = DWORD(GetWindowLongPtrW(hWnd, GWL_EXSTYLE));
    if (!IsWindow(hWnd))
        return std::nullopt;
    // The frame is drawn for the dots per inch of the window's monitor,
    // which on a desktop of several monitors need not be the system's.
    if (!AdjustWindowRectExForDpi(&frame, style, GetMenu(hWnd) != nullptr, extendedStyle, GetDpiForWindow(hWnd)))
        return std::nullopt;
    return QMargins(-frame.left, -frame.top, frame.right, frame.bottom);
}

FrameExtentsWatch::FrameExtentsWatch(std::function<WId()> window, std::function<void(QMargins)> changed)
    : m_window(std::move(window)), m_changed(std::move(changed))
{
}

bool FrameExtentsWatch::nativeEventFilter(const QByteArray &, void *, qintptr *) { return false; }

} // namespace x11
