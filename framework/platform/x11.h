#pragma once

// The X server connection that Qt's X11 platform holds, for the few things
// of a window that Qt does not set itself: the frame the window manager will
// add, and a window's input shape.

struct xcb_connection_t;

namespace x11 {

// Qt's connection when the program runs on X11; null on any other platform
// (Wayland, the offscreen platform of the tests).
xcb_connection_t *connection();

} // namespace x11
