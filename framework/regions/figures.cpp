#include "figures.h"

#include "winregion.h"

#include "framework/model/units.h"

#include <algorithm>
#include <array>

namespace form {

namespace {

// How each Shape value is drawn: which region function, whether it takes
// the shorter side centred in the box, and how far the right and bottom
// edges reach beyond the box.
struct FigureRule {
    FigureKind kind;
    bool square;
    double reach;
};

constexpr std::array<FigureRule, 6> kFigures = {{
    {FigureKind::Rectangle, false, 0.0},
    {FigureKind::Rectangle, true, 0.0},
    {FigureKind::Ellipse, false, 0.5},
    {FigureKind::Ellipse, true, 0.5},
    {FigureKind::RoundRect, false, 1.0},
    {FigureKind::RoundRect, true, 1.0},
}};

} // namespace

std::optional<FigureBox> shapeFigure(std::int16_t shape, double left, double top, double width, double height)
{
    if (shape < 0 || shape >= std::int16_t(kFigures.size()))
        return std::nullopt;
    const FigureRule &rule = kFigures[std::size_t(shape)];
    FigureBox box{rule.kind, left, top, left + width, top + height};
    if (rule.square) {
        // The shorter side, centred along the longer one; with equal sides
        // both branches give the same box.
        if (width < height) {
            const double dY = (height - width) / 2;
            box.top = top + dY;
            box.bottom = top + dY + width;
        } else {
            const double dX = (width - height) / 2;
            box.left = left + dX;
            box.right = left + dX + height;
        }
    }
    box.right += rule.reach;
    box.bottom += rule.reach;
    if (rule.kind == FigureKind::RoundRect)
        box.corner = std::min(width, height) / 4;
    return box;
}

FigureBox insetFigure(const FigureBox &figure)
{
    FigureBox inset = figure;
    inset.left += 1;
    inset.top += 1;
    inset.right -= 1;
    inset.bottom -= 1;
    return inset;
}

std::optional<QRegion> figureRegion(const FigureBox &figure)
{
    const auto l = roundHalfEven(figure.left), t = roundHalfEven(figure.top);
    const auto r = roundHalfEven(figure.right), b = roundHalfEven(figure.bottom);
    if (!l || !t || !r || !b)
        return std::nullopt;
    switch (figure.kind) {
    case FigureKind::Rectangle:
        return win32::CreateRectRgn(*l, *t, *r, *b);
    case FigureKind::Ellipse:
        return win32::CreateEllipticRgn(*l, *t, *r, *b);
    case FigureKind::RoundRect:
        if (const auto corner = roundHalfEven(figure.corner))
            return win32::CreateRoundRectRgn(*l, *t, *r, *b, *corner, *corner);
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace form
