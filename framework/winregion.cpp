#include "winregion.h"

#include <QRect>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

// How the figures are rasterised. These are the rules of the Windows
// functions as far as the reference data of tests/data/gdi_regions.txt shows
// them, and every line of that data comes out the same here.
//
// Rectangles are half-open: (l, t, r, b) holds l <= x < r, t <= y < b.
//
// Ellipses and rounded corners. CreateRoundRectRgn(l, t, r, b, cw, ch) puts
// the box in order and then drops its last column and row: r' = r - 1,
// b' = b - 1. The corner is clamped to the box, cw' = min(|cw|, r' - l) and
// ch' = min(|ch|, b' - t). A corner under 2 pixels either way gives the
// rectangle (l, t, r', b'), which CreateRectRgn puts in order again: so the
// ellipse of the empty box (0, 0, 0, 0) is the single pixel (-1, -1).
// Otherwise the corner is a quarter of an ellipse whose extreme pixel centres
// lie a = cw' - 1 columns and c = ch' - 1 rows apart. With
//
//     F(k, j) = c^2 (2k - a)^2 + a^2 (2j + c mod 2)^2 - a^2 c^2,
//
// the ellipse equation at the centre of column k (counted from l) and of row
// j below the middle row (row index ch' / 2 of the corner), the boundary is
// traced from k = 0, j = 0 by integer error stepping after Zingl: while
// k <= cw' / 2, both moves are decided on the same state,
//
//     step in   (k + 1) when F(k, j + 1) + F(k + 1, j + 1) >= 0,
//     step down (j + 1) when F(k + 1, j) + F(k + 1, j + 1) <= 0,
//
// and a row takes the inset k the walk has when it steps into the row. Row j
// then covers l + k <= x < r' - k; the rows above the middle mirror those
// below it, and the middle row stretches over the straight sides of a
// rounded rectangle. The walk stops early on corners much taller than wide
// (2 pixels wide and 3 or more high, 3 wide and 8 or more, 4 wide and 9 or
// more, ...): the rows it never reaches take the inset of the last row it
// reached, and the end row one more, which narrows or closes the tip. (The
// reference implementation leaves most of those rows undefined; where its
// answer is stable, it is this.)
// CreateEllipticRgn is CreateRoundRectRgn with the whole box as the corner.
//
// Polygons. Pixel (x, y) is inside when its top-left corner, the point
// (x, y), is: each edge that is not horizontal crosses row y when
// min(y1, y2) <= y < max(y1, y2), at the exact x of the edge there; the pixel
// is inside when the crossings at or left of x number an odd count
// (ALTERNATE), or their directions do not cancel (WINDING). So left and top
// edges belong to the polygon and right and bottom edges do not, just as for
// rectangles.

namespace win32 {

namespace {

using Span = std::pair<int, int>;  // left <= x < right

// Corner ellipses and polygon scans larger than this cannot be held (the
// desktop shows at most 32767 pixels a side anyway); they come back empty.
constexpr std::int64_t kMaxFigureSide = 32767;
constexpr std::int64_t kMaxScanRows = std::int64_t(1) << 22;

// Collects a region row by row, top to bottom, in QRegion's own form: bands
// of rectangles sorted by y then x, rows with the same spans merged into one
// band, spans within a band neither touching nor overlapping.
class BandBuilder {
public:
    // Adds rows top <= y < bottom with the given spans, sorted by left.
    void addRows(int top, int bottom, std::vector<Span> spans)
    {
        mergeTouching(spans);
        if (top >= bottom || spans.empty())
            return;
        if (top == m_bandBottom && spans == m_spans) {
            m_bandBottom = bottom;
            return;
        }
        flush();
        m_spans = std::move(spans);
        m_bandTop = top;
        m_bandBottom = bottom;
    }

    QRegion finish()
    {
        flush();
        QRegion region;
        if (!m_rects.empty())
            region.setRects(m_rects.data(), int(m_rects.size()));
        return region;
    }

private:
    static void mergeTouching(std::vector<Span> &spans)
    {
        std::vector<Span> merged;
        for (const Span &span : spans) {
            if (span.first >= span.second)
                continue;
            if (!merged.empty() && span.first <= merged.back().second)
                merged.back().second = std::max(merged.back().second, span.second);
            else
                merged.push_back(span);
        }
        spans = std::move(merged);
    }

    void flush()
    {
        for (const Span &span : m_spans)
            m_rects.emplace_back(QPoint(span.first, m_bandTop), QPoint(span.second - 1, m_bandBottom - 1));
        m_spans.clear();
    }

    std::vector<QRect> m_rects;
    std::vector<Span> m_spans;
    int m_bandTop = 0;
    int m_bandBottom = 0;
};

// Insets of the rows of a corner ellipse cw wide and ch high (both at least
// 2), from the middle row (index 0) down to the last row (ch - ch / 2 - 1):
// the walk stated at the top of this file, in Zingl's incremental form.
std::vector<int> cornerInsets(std::int64_t cw, std::int64_t ch)
{
    const std::int64_t a = cw - 1;
    const std::int64_t c = ch - 1;
    const std::int64_t odd = c % 2;
    // err is F(k + 1, j + 1); dx and dy are its last steps along k and j.
    std::int64_t dx = 4 * c * c * (1 - a);
    std::int64_t dy = 4 * a * a * (1 + odd);
    std::int64_t err = dx + dy + odd * a * a;
    const std::int64_t rows = ch - ch / 2;
    std::vector<int> insets(std::size_t(rows), -1);
    insets[0] = 0;
    std::int64_t k = 0;
    std::int64_t j = 0;
    while (k <= cw / 2 && j + 1 < rows) {
        const std::int64_t e2 = 2 * err;
        if (e2 >= dx) {
            ++k;
            dx += 8 * c * c;
            err += dx;
        }
        if (e2 <= dy) {
            ++j;
            dy += 8 * a * a;
            err += dy;
            insets[std::size_t(j)] = int(k);
        }
    }
    const bool tipReached = insets.back() >= 0;
    for (std::size_t row = 1; row < insets.size(); ++row)
        if (insets[row] < 0)
            insets[row] = insets[row - 1];
    if (!tipReached)
        ++insets.back();
    return insets;
}

// Where an edge from (x1, y1) down to (x2, y2) crosses row y, rounded up:
// the first pixel column whose corner lies on or right of the edge.
std::int64_t crossing(const Point &upper, const Point &lower, std::int64_t y)
{
    const std::int64_t dy = std::int64_t(lower.y) - upper.y;
    const std::int64_t num = std::int64_t(upper.x) * dy + (std::int64_t(lower.x) - upper.x) * (y - upper.y);
    // Ceiling division for a positive divisor.
    return num >= 0 ? (num + dy - 1) / dy : -((-num) / dy);
}

struct Edge {
    Point upper;
    Point lower;
    int direction;  // +1 running down, -1 running up
};

std::vector<Span> polygonRow(const std::vector<Edge> &edges, std::int64_t y, int fillMode)
{
    std::vector<std::pair<std::int64_t, int>> crossings;
    for (const Edge &edge : edges)
        if (edge.upper.y <= y && y < edge.lower.y)
            crossings.emplace_back(crossing(edge.upper, edge.lower, y), edge.direction);
    std::sort(crossings.begin(), crossings.end());
    std::vector<Span> spans;
    int winding = 0;
    for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
        winding += crossings[i].second;
        const bool inside = fillMode == ALTERNATE ? i % 2 == 0 : winding != 0;
        if (inside)
            spans.emplace_back(int(crossings[i].first), int(crossings[i + 1].first));
    }
    return spans;
}

} // namespace

QRegion CreateRectRgn(int left, int top, int right, int bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    if (left == right || top == bottom)
        return {};
    return QRegion(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

QRegion CreateEllipticRgn(int left, int top, int right, int bottom)
{
    return CreateRoundRectRgn(left, top, right, bottom, right - left, bottom - top);
}

QRegion CreateRoundRectRgn(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight)
{
    std::int64_t l = std::min(left, right), r = std::max(left, right);
    std::int64_t t = std::min(top, bottom), b = std::max(top, bottom);
    // The figure never reaches the box's last column and row.
    --r;
    --b;
    const std::int64_t cw = std::min<std::int64_t>(r - l, std::llabs(cornerWidth));
    const std::int64_t ch = std::min<std::int64_t>(b - t, std::llabs(cornerHeight));
    if (cw < 2 || ch < 2)
        return CreateRectRgn(int(l), int(t), int(r), int(b));
    if (cw > kMaxFigureSide || ch > kMaxFigureSide)
        return {};

    const std::vector<int> insets = cornerInsets(cw, ch);
    const std::int64_t half = ch / 2;
    BandBuilder bands;
    // Rows above the middle mirror those below: row i of the corner uses
    // inset ch - 1 - i, counted from the middle row ch / 2.
    for (std::int64_t i = 0; i < half; ++i) {
        const int k = insets[std::size_t(ch - 1 - i - half)];
        bands.addRows(int(t + i), int(t + i + 1), {{int(l + k), int(r - k)}});
    }
    bands.addRows(int(t + half), int(b - ch + half + 1), {{int(l), int(r)}});
    for (std::int64_t i = half + 1; i < ch; ++i) {
        const int k = insets[std::size_t(i - half)];
        bands.addRows(int(b - ch + i), int(b - ch + i + 1), {{int(l + k), int(r - k)}});
    }
    return bands.finish();
}

QRegion CreatePolygonRgn(const Point *points, int count, int fillMode)
{
    if (!points || count < 2 || (fillMode != ALTERNATE && fillMode != WINDING))
        return {};
    std::vector<Edge> edges;
    std::int64_t top = INT64_MAX, bottom = INT64_MIN;
    for (int i = 0; i < count; ++i) {
        const Point &p = points[i];
        const Point &q = points[(i + 1) % count];
        if (p.y == q.y)
            continue;  // horizontal edges cross no row
        edges.push_back(p.y < q.y ? Edge{p, q, 1} : Edge{q, p, -1});
        top = std::min<std::int64_t>(top, std::min(p.y, q.y));
        bottom = std::max<std::int64_t>(bottom, std::max(p.y, q.y));
    }
    if (edges.empty())
        return {};

    // Between two vertex rows the crossings of upright edges stay put, so
    // such stretches become one band whatever their height; only sloping
    // edges need a scan row by row.
    std::vector<std::int64_t> stops;
    for (const Edge &edge : edges) {
        stops.push_back(edge.upper.y);
        stops.push_back(edge.lower.y);
    }
    std::sort(stops.begin(), stops.end());
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());

    BandBuilder bands;
    std::int64_t scanned = 0;
    for (std::size_t s = 0; s + 1 < stops.size(); ++s) {
        const std::int64_t from = stops[s], to = stops[s + 1];
        const bool upright = std::all_of(edges.begin(), edges.end(), [&](const Edge &e) {
            return e.lower.y <= from || e.upper.y >= to || e.upper.x == e.lower.x;
        });
        if (upright) {
            bands.addRows(int(from), int(to), polygonRow(edges, from, fillMode));
            continue;
        }
        scanned += to - from;
        if (scanned > kMaxScanRows)
            return {};
        for (std::int64_t y = from; y < to; ++y)
            bands.addRows(int(y), int(y + 1), polygonRow(edges, y, fillMode));
    }
    return bands.finish();
}

int CombineRgn(QRegion &dest, const QRegion &src1, const QRegion &src2, int mode)
{
    switch (mode) {
    case RGN_AND: dest = src1.intersected(src2); break;
    case RGN_OR: dest = src1.united(src2); break;
    case RGN_XOR: dest = src1.xored(src2); break;
    case RGN_DIFF: dest = src1.subtracted(src2); break;
    case RGN_COPY: dest = src1; break;
    default: return RGN_ERROR;
    }
    if (dest.isEmpty())
        return NULLREGION;
    return dest.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

} // namespace win32
