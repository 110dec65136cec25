#pragma once

// The figures of Shape controls, as regions.
//
// The outline builder cuts a window to the figure of each Shape control, and
// the window paints the same figure: both take it from here, so a painted
// circle fills exactly the pixels of the disc cut out for it.

#include <QRegion>

#include <cstdint>
#include <optional>

namespace form {

// Which region function draws a figure.
enum class FigureKind { Rectangle, Ellipse, RoundRect };

// A figure before its numbers are made whole: a box in pixels and, for a
// rounded figure, the width and height of its corners.
struct FigureBox {
    FigureKind kind;
    double left, top, right, bottom;
    double corner = 0;
};

// The figure of a Shape control whose Shape value is shape and whose box is
// left, top, width, height, per the outline builder's figure table:
//
//   0 rectangle          the box
//   1 square             a square of the shorter side, centred along the longer
//   2 oval               the ellipse of the box, right and bottom + 0.5
//   3 circle             the circle of the shorter side, centred, + 0.5
//   4 rounded rectangle  the box + 1, corners a quarter of the shorter side
//   5 rounded square     the square + 1, corners as for 4
//
// The half pixels of the centring offsets are kept. Empty for other values.
std::optional<FigureBox> shapeFigure(std::int16_t shape, double left, double top, double width, double height);

// The inset figure of a transparent shape: every edge 1 inside the same edge
// of the figure, the corners unchanged.
FigureBox insetFigure(const FigureBox &figure);

// The pixels of a figure: each number rounded to the nearest integer, halves
// to the even one, each on its own, then handed to the region function. Empty
// when a number has no 32-bit integer.
std::optional<QRegion> figureRegion(const FigureBox &figure);

} // namespace form
