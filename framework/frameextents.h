#pragma once

#include <QMargins>

#include <optional>

class QWidget;

namespace form {

// The frame that the window manager will put around a top-level window that
// is not mapped yet, asked of it the way the desktop standards provide
// (_NET_REQUEST_FRAME_EXTENTS). Empty when the platform is not X11 or the
// window manager does not answer promptly.
std::optional<QMargins> requestFrameExtents(QWidget &window);

} // namespace form
