#pragma once

// Where a window goes so that it stands centred, frame and all, on its
// screen. Qt places windows in its own pixels, which at a scale other than 1
// are not the screen's; the window manager measures the frame in the
// screen's. Nothing here needs a display.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace form {

// The position of a window's client area, in Qt's pixels, that centres the
// window and its frame on area as closely as whole device pixels allow.
// area and client are in Qt's pixels; frame is in device pixels, as the
// window manager reports it; scale is the screen's device pixels per Qt
// pixel. Qt puts a window at its position times the scale, rounded, so of
// the positions next to the exact centre the one whose device position lies
// nearer is taken, the lower one on a tie: at scale 1 an odd pixel left
// over goes to the right and below.
QPoint centredClientPosition(const QRect &area, QSize client, const QMargins &frame, double scale);

} // namespace form
