#pragma once

// A window's region on Windows, set and read through the system itself:
// SetWindowRgn on the window's HWND, GetWindowRgn to read it back.

#include <QRegion>
#include <qwindowdefs.h>

#include <optional>

namespace win32 {

// SetWindowRgn(hWnd, region, redraw) with a GDI region holding exactly
// these pixels, in device pixels relative to the window's outer top-left
// corner. The window owns the region from then on. Nonzero on success.
int setWindowRegion(WId window, const QRegion &region, bool redraw);

// The window's region as GetWindowRgn gives it, read back with
// GetRegionData; none when the window has none or is no window.
std::optional<QRegion> windowRegion(WId window);

} // namespace win32
