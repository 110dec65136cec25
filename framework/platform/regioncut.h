#pragma once

// Whether a window's region (SetWindowRgn) hides what lies outside it, so
// that the window need not be translucent there: on X11 the region becomes
// the window's bounding shape, and on Windows it is the system's own window
// region. Elsewhere (Wayland) the region only takes the input.

namespace platform {

bool regionHidesOutside();

} // namespace platform
