#pragma once

// A window's region: the set of pixels in which the desktop shows the window
// and delivers mouse input to it, as the Win32 SetWindowRgn sets it. It
// becomes the widget's mask, which Qt carries to every platform: the
// bounding shape on X11, the input region on Wayland, a clip of the window's
// own painting everywhere. Where the mask is only the input region, a
// borderless window is translucent and paints nothing outside its mask, so
// its cut-away parts are see-through as well.

#include "framework/model/windowhandle.h"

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

// Whether the window system itself shows nothing of a window outside its
// region. X11 does: the mask is the window's bounding shape, with or without
// a compositor. Elsewhere (Wayland) the mask is only the input region, and a
// window that may be cut must be translucent and paint nothing outside it.
bool regionCutsDrawing();

} // namespace win32
