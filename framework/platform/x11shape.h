#pragma once

// What Qt cannot say of a window's region on X11: the input shape, a shape
// of no rectangles at all, and that no compositor should shadow the whole
// rectangle of a window cut to a region.

#include <QRegion>
#include <qwindowdefs.h>

namespace x11 {

// Qt sets only a window's bounding shape from its mask, so the input shape
// is made a copy of it on the server: the window takes the mouse exactly
// where it is drawn, and says so when asked. And an empty region is no
// rectangles at all, a shape that X11 allows and a mask cannot express: on
// the server it replaces the pixel outside the window that stands for it in
// Qt. The window also declines shadows under its rectangle (x11shape.cpp
// says how). Nothing when the program does not run on X11, the server lacks the
// SHAPE extension or the window has no native window yet.
void applyShapes(WId window, const QRegion &region);

} // namespace x11
