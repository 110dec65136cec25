#pragma once

// A window's region: the set of pixels in which the desktop shows the window
// and delivers mouse input to it, as the Win32 SetWindowRgn sets it. On X11
// it becomes the window's bounding and input shapes; elsewhere (the offscreen
// platform of the tests) Qt's widget mask stands in for it.

#include "form.h"

#include <QRegion>

#include <optional>

namespace win32 {

// Replaces the region of the window with this handle, in pixels relative to
// its outer top-left corner, and repaints the window at once when redraw is
// set. The window owns the region from then on. An empty region leaves
// nothing of the window visible or clickable. Returns nonzero on success,
// 0 when no window has the handle.
int SetWindowRgn(form::WindowHandle window, QRegion region, bool redraw);

// A copy of the region last set on the window, or none when it has none (or
// no window has the handle).
std::optional<QRegion> GetWindowRgn(form::WindowHandle window);

} // namespace win32
