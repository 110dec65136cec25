#pragma once

#include <QMargins>

#include <optional>

class QWidget;

namespace form {

// The frame that the window manager will put around a top-level window that
// is not mapped yet, asked of it the way the desktop standards provide
// (_NET_REQUEST_FRAME_EXTENTS). Asking early and reading the answer when it
// is needed lets the window manager answer while the window is being built.
void askFrameExtents(QWidget &window);

// The answer to askFrameExtents, waiting a short while for it. Empty when
// the platform is not X11 or the window manager does not answer promptly.
std::optional<QMargins> frameExtents(QWidget &window);

} // namespace form
