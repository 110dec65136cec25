// The check of a frame that the window manager reports, kept apart from the
// X11 calls that read it: it needs no display, and every build has it.

#include "frameextents.h"

#include <cstdint>

namespace x11 {

std::optional<QMargins> checkedFrameExtents(const std::array<std::uint32_t, 4> &property, QSize screen)
{
    // Each side is a CARDINAL; one at or above 2^31 would turn negative.
    for (const std::uint32_t side : property)
        if (side > std::uint32_t(INT32_MAX))
            return std::nullopt;
    const QMargins frame{int(property[0]), int(property[2]), int(property[1]), int(property[3])};
    if (screen.isValid() && (std::int64_t(frame.left()) + frame.right() >= screen.width() ||
                             std::int64_t(frame.top()) + frame.bottom() >= screen.height()))
        return std::nullopt;
    return frame;
}

} // namespace x11
