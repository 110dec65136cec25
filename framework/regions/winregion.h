#pragma once

// The region functions of the Win32 GDI that the outline builder relies on,
// rebuilt on QRegion, with the pixels the Windows functions give for the
// same arguments. A region is a set of whole pixels; pixel (x, y) is the unit
// square whose top-left corner is the point (x, y). Nothing here needs a
// display or a QGuiApplication.
//
// The functions keep their Win32 names and argument orders so that the
// outline builder reads like the calls it makes. A region is a plain QRegion
// value: creating one cannot fail in a way the caller sees, and a figure that
// cannot be created (too big to hold) comes back empty, which contributes
// nothing when merged.
//
// Every figure is clipped to the 16-bit coordinate box, -32768 <= x, y <
// 32768, the only pixels a window system can show (winregion.cpp says why).
// Inside the box the pixels are exact for any 32-bit arguments; outside it a
// region holds nothing, so no call costs more than a figure the size of the
// box.

#include <QRegion>

#include <cstdint>
#include <span>

namespace win32 {

// Modes of CombineRgn.
inline constexpr int RGN_AND = 1;
inline constexpr int RGN_OR = 2;
inline constexpr int RGN_XOR = 3;
inline constexpr int RGN_DIFF = 4;
inline constexpr int RGN_COPY = 5;

// Fill modes of CreatePolygonRgn.
inline constexpr int ALTERNATE = 1;
inline constexpr int WINDING = 2;

// Results of CombineRgn: what kind of region the destination now holds.
inline constexpr int RGN_ERROR = 0;
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// The pixels with left <= x < right and top <= y < bottom. A reversed box is
// put in order first; a box without width or height is empty.
QRegion CreateRectRgn(int left, int top, int right, int bottom);

// The ellipse inscribed in the box. It never reaches the box's last column
// and last row: it lies within columns left to right - 2 and rows top to
// bottom - 2. The rule is stated in winregion.cpp.
QRegion CreateEllipticRgn(int left, int top, int right, int bottom);

// The box (again without its last column and row) with each corner cut to a
// quarter of an ellipse cornerWidth wide and cornerHeight high.
QRegion CreateRoundRectRgn(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);

// The inside of the closed polygon through count points, by the even-odd
// rule (ALTERNATE) or the non-zero winding rule (WINDING). A polygon with
// sides parallel to the axes covers exactly the pixels of CreateRectRgn with
// the same corners.
QRegion CreatePolygonRgn(const Point *points, int count, int fillMode);

// Sets dest to src1 combined with src2 (src2 is ignored for RGN_COPY). dest
// may be one of the sources. Returns the kind of the result, or RGN_ERROR for
// an unknown mode, which leaves dest unchanged.
int CombineRgn(QRegion &dest, const QRegion &src1, const QRegion &src2, int mode);

// The pixels that lie in an odd number of the regions: CombineRgn with
// RGN_XOR over all of them, in one sweep over their bands, clipped to the box
// like every region here. The order does not matter. It costs time in
// proportion to the rectangles in and out, where merging one region after
// another costs time in proportion to everything merged before.
QRegion exclusiveOr(std::span<const QRegion> regions);

} // namespace win32
