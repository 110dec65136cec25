#include "outlinemodel.h"

#include <QStringList>

#include <cmath>

namespace outlinemodel {

namespace {

using form::ControlKind;

// Nearest integer, ties to even: the default rounding of the floating-point
// unit.
std::int64_t whole(double v) { return std::int64_t(std::nearbyint(v)); }

// A length as the control model reports it in pixel scale.
double px(int twips, double twipsPerPixel) { return double(float(twips / twipsPerPixel)); }

enum class Call { Rect, Ellipse, RoundRect };

struct Row {
    Call call;
    double l, t, r, b, corner;
};

// The figure table and the inset table, one row per case.
Row figureRow(int shape, double L, double T, double W, double H, bool inset)
{
    const double dX = (W - H) / 2, dY = (H - W) / 2;
    const double i = inset ? 1 : 0;
    switch (shape) {
    case 0: return {Call::Rect, L + i, T + i, L + W - i, T + H - i, 0};
    case 1:
        if (W < H)
            return {Call::Rect, L + i, T + dY + i, L + W - i, T + dY + W - i, 0};
        return {Call::Rect, L + dX + i, T + i, L + dX + H - i, T + H - i, 0};
    case 2: return {Call::Ellipse, L + i, T + i, L + W + 0.5 - i, T + H + 0.5 - i, 0};
    case 3:
        if (W < H)
            return {Call::Ellipse, L + i, T + dY + i, L + W + 0.5 - i, T + dY + W + 0.5 - i, 0};
        return {Call::Ellipse, L + dX + i, T + i, L + dX + H + 0.5 - i, T + H + 0.5 - i, 0};
    case 4:
        if (W > H)
            return {Call::RoundRect, L + i, T + i, L + W + 1 - i, T + H + 1 - i, H / 4};
        return {Call::RoundRect, L + i, T + i, L + W + 1 - i, T + H + 1 - i, W / 4};
    default:
        if (W > H)
            return {Call::RoundRect, L + dX + i, T + i, L + dX + H + 1 - i, T + H + 1 - i, H / 4};
        return {Call::RoundRect, L + i, T + dY + i, L + W + 1 - i, T + dY + W + 1 - i, W / 4};
    }
}

model::Figure figureOf(const Row &row)
{
    const std::int64_t l = whole(row.l), t = whole(row.t), r = whole(row.r), b = whole(row.b);
    switch (row.call) {
    case Call::Rect: return model::Figure::rect(l, t, r, b);
    case Call::Ellipse: return model::Figure::ellipse(l, t, r, b);
    case Call::RoundRect: return model::Figure::roundRect(l, t, r, b, whole(row.corner), whole(row.corner));
    }
    return model::Figure::empty();
}

// The band around a line: steep lines (and upright ones) are widened across
// x, the others across y.
model::Figure lineBand(double x1, double y1, double x2, double y2)
{
    const bool steep = x1 == x2 || std::abs((y1 - y2) / (x1 - x2)) > 1;
    std::vector<model::Point> points;
    if (steep)
        points = {{whole(x1 - 1), whole(y1)}, {whole(x2 - 1), whole(y2)}, {whole(x2 + 1), whole(y2)},
                  {whole(x1 + 1), whole(y1)}};
    else
        points = {{whole(x1), whole(y1 - 1)}, {whole(x2), whole(y2 - 1)}, {whole(x2), whole(y2 + 1)},
                  {whole(x1), whole(y1 + 1)}};
    return model::Figure::polygon(points);
}

} // namespace

Outline::Outline(const form::WindowDesc &desc, double twipsPerPixel)
{
    for (const form::ControlDesc &control : desc.controls)
        addControl(control, twipsPerPixel);
}

void Outline::addControl(const form::ControlDesc &c, double twipsPerPixel)
{
    const auto p = [twipsPerPixel](int twips) { return px(twips, twipsPerPixel); };
    if (c.kind == ControlKind::Line) {
        // A line always adds its band.
        m_contributions.push_back(lineBand(p(c.x1), p(c.y1), p(c.x2), p(c.y2)));
    } else if (c.kind == ControlKind::Shape) {
        const double L = p(c.left), T = p(c.top), W = p(c.width), H = p(c.height);
        const Row figure = figureRow(c.shape, L, T, W, H, false);
        // A transparent shape adds its figure, and its inset figure when its
        // Width is not 0; an opaque one its figure when its Width is not 0.
        if (c.backStyle == 0 || W != 0)
            m_contributions.push_back(figureOf(figure));
        if (c.backStyle == 0 && W != 0)
            m_contributions.push_back(figureOf(figureRow(c.shape, L, T, W, H, true)));
    } else if (c.width != 0) {
        const double L = p(c.left), T = p(c.top), W = p(c.width), H = p(c.height);
        m_contributions.push_back(model::Figure::rect(whole(L), whole(T), whole(L + W), whole(T + H)));
    }
    for (const form::ControlDesc &child : c.children)
        addControl(child, twipsPerPixel);
}

bool Outline::contains(std::int64_t x, std::int64_t y) const
{
    int covering = 0;
    for (const model::Figure &f : m_contributions)
        covering += f.contains(x, y) ? 1 : 0;
    return covering % 2 == 1;
}

form::WindowDesc randomWindow(QRandomGenerator &random, double twipsPerPixel)
{
    // Lengths in twips: whole pixels at 15 twips to the pixel, quarter
    // pixels at 12.
    const int step = twipsPerPixel == 12.0 ? 3 : 15;
    const auto length = [&](int maxPixels) { return random.bounded(maxPixels * 15 / step + 1) * step; };
    form::WindowDesc desc{.name = "Random", .borderStyle = form::BorderStyle::None, .clientWidth = 3600,
                          .clientHeight = 2700};
    const int count = random.bounded(1, 11);
    for (int i = 0; i < count; ++i) {
        form::ControlDesc c{.kind = ControlKind::Shape, .name = "Control"};
        const int pick = random.bounded(100);
        if (pick < 45) {
            c.shape = std::int16_t(random.bounded(6));
            c.backStyle = std::int16_t(random.bounded(2));
        } else if (pick < 70) {
            c.kind = random.bounded(2) ? ControlKind::PictureBox : ControlKind::CommandButton;
        } else {
            c.kind = ControlKind::Line;
            c.x1 = length(230), c.y1 = length(170);
            const int shape = random.bounded(5);
            c.x2 = shape == 0 ? c.x1 : length(230);  // upright
            c.y2 = shape == 1 ? c.y1 : length(170);  // level
            desc.controls.push_back(c);
            continue;
        }
        c.left = length(200), c.top = length(150);
        const bool tiny = random.bounded(6) == 0;
        c.width = length(tiny ? 3 : 70);
        c.height = length(tiny ? 3 : 70);
        desc.controls.push_back(c);
    }
    return desc;
}

QString describeWindow(const form::WindowDesc &desc)
{
    QStringList lines;
    for (const form::ControlDesc &c : desc.controls) {
        if (c.kind == ControlKind::Line)
            lines << QStringLiteral("line %1 %2 %3 %4 (twips)").arg(c.x1).arg(c.y1).arg(c.x2).arg(c.y2);
        else
            lines << QStringLiteral("kind %1 shape %2 backstyle %3 box %4 %5 %6 %7 (twips)")
                         .arg(int(c.kind))
                         .arg(c.shape)
                         .arg(c.backStyle)
                         .arg(c.left)
                         .arg(c.top)
                         .arg(c.width)
                         .arg(c.height);
    }
    return lines.join(QStringLiteral("; "));
}

} // namespace outlinemodel
