#pragma once

#include <QMargins>
#include <QSize>
#include <qwindowdefs.h>

#include <array>
#include <cstdint>
#include <optional>

namespace x11 {

// The frame that the window manager will put around a top-level window that
// is not mapped yet, asked of it the way the desktop standards provide
// (_NET_REQUEST_FRAME_EXTENTS). Asking early and reading the answer when it
// is needed lets the window manager answer while the window is being built.
void askFrameExtents(WId window);

// The answer to askFrameExtents, waiting a short while for it. Empty when
// the platform is not X11, the window manager does not answer promptly, or
// its answer fails checkedFrameExtents for the X screen.
std::optional<QMargins> frameExtents(WId window);

// The frame that a _NET_FRAME_EXTENTS property (left, right, top, bottom,
// in device pixels) describes, if it can be the frame of a window on a
// screen of the given size in device pixels: no side negative once read as
// the signed count it stands for, and the frame leaving room across and
// down for the window. An empty screen size checks the signs alone. A
// broken or hostile window manager would otherwise move the window off the
// screen.
std::optional<QMargins> checkedFrameExtents(const std::array<std::uint32_t, 4> &property, QSize screen);

} // namespace x11
