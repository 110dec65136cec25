#include "shapepaint.h"

#include "control.h"
#include "units.h"
#include "window.h"
#include "winregion.h"

#include <QGuiApplication>
#include <QLineF>
#include <QPainter>
#include <QPalette>
#include <QWidget>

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

// Edge pixels of a region: those with a neighbour left, right, above or
// below that lies outside it. They form a closed line one pixel wide.
QRegion edgePixels(const QRegion &area)
{
    const QRegion core = area.intersected(area.translated(1, 0))
                             .intersected(area.translated(-1, 0))
                             .intersected(area.translated(0, 1))
                             .intersected(area.translated(0, -1));
    return area.subtracted(core);
}

void fill(QPainter &painter, const QRegion &region, const QColor &colour)
{
    for (const QRect &rect : region)
        painter.fillRect(rect, colour);
}

QPalette paletteOf(const QPainter &painter)
{
    if (const auto *widget = dynamic_cast<const QWidget *>(painter.device()))
        return widget->palette();
    return QGuiApplication::palette();
}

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

QColor toQColor(Colour colour, const QPalette &palette)
{
    if (colour & 0x80000000u) {
        // System colours by their number in the low byte, mapped to the
        // palette role that plays the same part.
        switch (colour & 0xFFu) {
        case 4: return palette.color(QPalette::Window);            // menu
        case 5: return palette.color(QPalette::Base);              // window background
        case 6: return palette.color(QPalette::Shadow);            // window frame
        case 7: return palette.color(QPalette::WindowText);        // menu text
        case 8: return palette.color(QPalette::WindowText);        // window text
        case 13: return palette.color(QPalette::Highlight);
        case 14: return palette.color(QPalette::HighlightedText);
        case 15: return palette.color(QPalette::Button);           // button face
        case 16: return palette.color(QPalette::Dark);             // button shadow
        case 17: return palette.color(QPalette::Disabled, QPalette::WindowText);  // grey text
        case 18: return palette.color(QPalette::ButtonText);
        case 20: return palette.color(QPalette::Light);            // button highlight
        case 21: return palette.color(QPalette::Shadow);           // 3D dark shadow
        case 22: return palette.color(QPalette::Midlight);         // 3D light
        case 23: return palette.color(QPalette::ToolTipText);
        case 24: return palette.color(QPalette::ToolTipBase);
        default: return palette.color(QPalette::Window);
        }
    }
    return QColor(int(colour & 0xFFu), int((colour >> 8) & 0xFFu), int((colour >> 16) & 0xFFu));
}

void paintWindowless(QPainter &painter, const Control &control)
{
    const ControlDesc &d = control.description();
    const double tpp = control.window().twipsPerPixel();
    // The same single-precision pixel values that a read by name gives in
    // pixel scale, so the figure is the one the outline builder computes.
    const auto px = [tpp](int twips) { return double(twipsToScale(twips, ScaleMode::Pixels, tpp)); };
    const QPalette palette = paletteOf(painter);
    const QColor ink = palette.color(QPalette::WindowText);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (control.isKind(ControlKind::Line)) {
        painter.setPen(QPen(ink, 0));
        painter.drawLine(QLineF(px(d.x1), px(d.y1), px(d.x2), px(d.y2)));
    } else if (control.isKind(ControlKind::Shape) && d.width > 0 && d.height > 0) {
        const auto figure = shapeFigure(d.shape, px(d.left), px(d.top), px(d.width), px(d.height));
        if (const auto area = figure ? figureRegion(*figure) : std::nullopt) {
            if (d.backStyle != 0)
                fill(painter, *area, toQColor(d.backColor.value_or(SystemColour::WindowBackground), palette));
            fill(painter, edgePixels(*area), ink);
        }
    }
    painter.restore();
}

} // namespace form
