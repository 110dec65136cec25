#pragma once

#include <QMargins>
#include <qwindowdefs.h>

#include <optional>

namespace x11 {

// The frame that the window manager will put around a top-level window that
// is not mapped yet, asked of it the way the desktop standards provide
// (_NET_REQUEST_FRAME_EXTENTS). Asking early and reading the answer when it
// is needed lets the window manager answer while the window is being built.
void askFrameExtents(WId window);

// The answer to askFrameExtents, waiting a short while for it. Empty when
// the platform is not X11 or the window manager does not answer promptly.
std::optional<QMargins> frameExtents(WId window);

} // namespace x11
