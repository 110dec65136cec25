#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QSize>
#include <qwindowdefs.h>

#include <array>
#include <cstdint>
#include <functional>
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

// A window manager may answer askFrameExtents after frameExtents has given
// up on it, or only once it frames the window. While it lives, this watch
// calls changed with the frame each time the window manager sets the
// _NET_FRAME_EXTENTS of the window that window() names at that moment (0:
// none, and nothing is read) to a frame that passes checkedFrameExtents.
// Nothing on other platforms: on Windows the frame is known as soon as the
// window exists, and on Wayland no program places its own window.
class FrameExtentsWatch : private QAbstractNativeEventFilter {
public:
    FrameExtentsWatch(std::function<WId()> window, std::function<void(QMargins)> changed);

private:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

    std::function<WId()> m_window;
    std::function<void(QMargins)> m_changed;
    std::uint32_t m_atom = 0;  // _NET_FRAME_EXTENTS; none on other platforms
};

// The frame that a _NET_FRAME_EXTENTS property (left, right, top, bottom,
// in device pixels) describes, if it can be the frame of a window on a
// screen of the given size in device pixels: no side negative once read as
// the signed count it stands for, and the frame leaving room across and
// down for the window. An empty screen size checks the signs alone. A
// broken or hostile window manager would otherwise move the window off the
// screen.
std::optional<QMargins> checkedFrameExtents(const std::array<std::uint32_t, 4> &property, QSize screen);

} // namespace x11
