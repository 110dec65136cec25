#include "winregion.h"

#include "regionbands.h"

#include <QRect>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

// The clip box. A window's region is handed to the window system in its
// 16-bit coordinates (X11 takes INT16 positions, relative to the window's
// top-left corner), so only the pixels
//
//     -32768 <= x < 32768,  -32768 <= y < 32768
//
// can ever show. Every figure is clipped to that box while it is built, and
// nothing outside it is ever held: a line a million pixels long costs no
// more than one across the box. Clipping commutes with union, intersection,
// difference and exclusive or, so whatever is combined from these figures is
// exact inside the box and empty outside it. Coordinates come in as 32-bit
// values; every difference and sum of them is taken in 64 bits (products of
// them in 128), so no argument can overflow.
//
// A region is QRegion's banded form: rectangles grouped in bands of equal
// top and bottom, bands sorted top to bottom, the rectangles of a band
// sorted left to right, neither touching nor overlapping, and neighbouring
// bands with the same rectangles merged into one.
//
//      band 1   [####]      [#######]
//      band 2   [#####################]
//      band 3       [###]
//
// Figures are built in that form directly, row by row top to bottom, so a
// figure costs time and memory in proportion to the rows where it changes
// inside the box, never to its size. Two kinds of figure cannot be held at
// all and come back empty, whatever part of them the box would show: corner
// ellipses more than 32767 pixels wide or high, and polygons whose scan
// inside the box meets more than 2^23 edge crossings.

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

__extension__ using Int128 = __int128;

// Corner ellipses larger than this cannot be held: the walk's error terms
// stay within 64 bits up to this size (the box shows at most 65536 pixels a
// side). A polygon whose scan inside the box would visit more edge crossings
// than kMaxCrossings cannot be held either: that is a hundred edges across
// every row of the box, and up to 64 MB of rectangles. Both come back empty.
constexpr std::int64_t kMaxFigureSide = 32767;
constexpr std::int64_t kMaxCrossings = std::int64_t(1) << 23;

// The pixels l <= x < r, t <= y < b inside the box, for an ordered box.
QRegion boxRegion(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b)
{
    l = clampToBox(l), r = clampToBox(r), t = clampToBox(t), b = clampToBox(b);
    if (l >= r || t >= b)
        return {};
    return QRegion(QRect(QPoint(int(l), int(t)), QPoint(int(r) - 1, int(b) - 1)));
}

// CreateRectRgn in 64 bits: the box put in order, empty without width or
// height.
QRegion orderedRect(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b)
{
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    return boxRegion(l, t, r, b);
}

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

struct Edge {
    Point upper;
    Point lower;
    int direction;  // +1 running down, -1 running up
};

// Where an edge crosses the rows one by one, each crossing rounded up to the
// first pixel column whose corner lies on or right of the edge. With
// dy = lower.y - upper.y, the edge crosses row y at N(y) / dy, where
// N(y) = upper.x dy + (lower.x - upper.x)(y - upper.y); the walker keeps
// x = ceil(N / dy) and the remainder e = x dy - N (0 <= e < dy), and steps
// both in whole numbers from one row to the next.
class EdgeWalker {
public:
    EdgeWalker(const Edge &edge, std::int64_t y)
        : m_dy(std::int64_t(edge.lower.y) - edge.upper.y)
        , m_direction(edge.direction)
    {
        const std::int64_t dx = std::int64_t(edge.lower.x) - edge.upper.x;
        const Int128 n = Int128(edge.upper.x) * m_dy + Int128(dx) * (y - edge.upper.y);
        // Ceiling division for a positive divisor.
        Int128 q = n / m_dy;
        if (q * m_dy < n)
            ++q;
        m_x = std::int64_t(q);
        m_e = std::int64_t(q * m_dy - n);
        m_stepX = dx / m_dy;
        m_stepE = dx % m_dy;
        if (m_stepE < 0) {
            --m_stepX;
            m_stepE += m_dy;
        }
    }

    std::int64_t x() const { return m_x; }
    int direction() const { return m_direction; }

    void nextRow()
    {
        if (m_stepE > m_e) {
            m_x += m_stepX + 1;
            m_e += m_dy - m_stepE;
        } else {
            m_x += m_stepX;
            m_e -= m_stepE;
        }
    }

private:
    std::int64_t m_dy;
    int m_direction;
    std::int64_t m_x = 0;
    std::int64_t m_e = 0;
    std::int64_t m_stepX = 0;  // floor(dx / dy)
    std::int64_t m_stepE = 0;  // dx - m_stepX dy, 0 <= m_stepE < dy
};

// The edges that cross a row of the box, sorted by their upper end, and the
// rows from top to bottom that they cross there; horizontal edges cross no
// row at all.
std::vector<Edge> edgesInBox(const Point *points, int count, std::int64_t &top, std::int64_t &bottom)
{
    std::vector<Edge> edges;
    for (int i = 0; i < count; ++i) {
        const Point &p = points[i];
        const Point &q = points[(i + 1) % count];
        if (p.y == q.y || std::max(p.y, q.y) <= kBoxMin || std::min(p.y, q.y) >= kBoxMax)
            continue;
        edges.push_back(p.y < q.y ? Edge{p, q, 1} : Edge{q, p, -1});
        top = std::min<std::int64_t>(top, std::min(p.y, q.y));
        bottom = std::max<std::int64_t>(bottom, std::max(p.y, q.y));
    }
    top = std::max(top, kBoxMin);
    bottom = std::min(bottom, kBoxMax);
    std::sort(edges.begin(), edges.end(), [](const Edge &a, const Edge &b) { return a.upper.y < b.upper.y; });
    return edges;
}

// The rows where an edge starts or ends cut the scan into stretches with the
// same edges. In a stretch where all of them are upright the crossings stay
// put, so it becomes one band whatever its height; only sloping edges need a
// scan row by row.
std::vector<std::int64_t> stretchStops(const std::vector<Edge> &edges, std::int64_t top, std::int64_t bottom)
{
    std::vector<std::int64_t> stops{top, bottom};
    for (const Edge &edge : edges) {
        stops.push_back(std::clamp<std::int64_t>(edge.upper.y, top, bottom));
        stops.push_back(std::clamp<std::int64_t>(edge.lower.y, top, bottom));
    }
    std::sort(stops.begin(), stops.end());
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    return stops;
}

// The spans of one row from its walkers, in order of their crossings: by the
// even-odd rule every other gap is inside, by the winding rule every gap
// where the directions so far do not cancel. They are cut to the box, and
// spans that then touch or overlap are joined and empty ones dropped, so
// they go into the band builder as they are.
void rowSpans(const std::vector<EdgeWalker> &walkers, int fillMode, std::vector<Span> &spans)
{
    spans.clear();
    int winding = 0;
    for (std::size_t i = 0; i + 1 < walkers.size(); ++i) {
        winding += walkers[i].direction();
        const bool inside = fillMode == ALTERNATE ? i % 2 == 0 : winding != 0;
        if (!inside)
            continue;
        const int left = int(clampToBox(walkers[i].x())), right = int(clampToBox(walkers[i + 1].x()));
        if (left >= right)
            continue;
        if (!spans.empty() && left <= spans.back().second)
            spans.back().second = std::max(spans.back().second, right);
        else
            spans.emplace_back(left, right);
    }
}

// Whether every edge keeps to one side of the box over the rows from <= y <
// to. A row crosses a closed polygon's edges an even number of times, so
// with all crossings left of the box, or all right of it, nothing of those
// rows lies inside the box.
bool passesBesideBox(const std::vector<const Edge *> &active, std::int64_t from, std::int64_t to)
{
    bool allLeft = true, allRight = true;
    for (const Edge *edge : active) {
        const std::int64_t x1 = EdgeWalker(*edge, from).x(), x2 = EdgeWalker(*edge, to - 1).x();
        allLeft = allLeft && std::max(x1, x2) <= kBoxMin;
        allRight = allRight && std::min(x1, x2) >= kBoxMax;
    }
    return allLeft || allRight;
}

} // namespace

QRegion CreateRectRgn(int left, int top, int right, int bottom)
{
    return orderedRect(left, top, right, bottom);
}

QRegion CreateEllipticRgn(int left, int top, int right, int bottom)
{
    return CreateRoundRectRgn(left, top, right, bottom, INT32_MAX, INT32_MAX);
}

QRegion CreateRoundRectRgn(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight)
{
    const std::int64_t l = std::min(left, right), t = std::min(top, bottom);
    // The figure never reaches the box's last column and row.
    const std::int64_t r = std::int64_t(std::max(left, right)) - 1;
    const std::int64_t b = std::int64_t(std::max(top, bottom)) - 1;
    const std::int64_t cw = std::min<std::int64_t>(r - l, std::llabs(cornerWidth));
    const std::int64_t ch = std::min<std::int64_t>(b - t, std::llabs(cornerHeight));
    if (cw < 2 || ch < 2)
        return orderedRect(l, t, r, b);
    if (cw > kMaxFigureSide || ch > kMaxFigureSide)
        return {};
    if (l >= kBoxMax || t >= kBoxMax || r <= kBoxMin || b <= kBoxMin)
        return {};

    const std::vector<int> insets = cornerInsets(cw, ch);
    const std::int64_t half = ch / 2;
    BandBuilder bands(std::size_t(ch + 1));
    // The rows from <= y < to of a corner inside the box, row y with the
    // inset insetOf(y). Rows of one inset go in together: near the middle
    // row an inset holds for many rows.
    const auto cornerRows = [&](std::int64_t from, std::int64_t to, auto insetOf) {
        from = std::max(from, kBoxMin);
        to = std::min(to, kBoxMax);
        for (std::int64_t y = from, next; y < to; y = next) {
            const int k = insetOf(y);
            for (next = y + 1; next < to && insetOf(next) == k;)
                ++next;
            bands.addRow(y, next, l + k, r - k);
        }
    };
    // Rows above the middle mirror those below: row t + i of the corner
    // uses inset ch - 1 - i, counted from the middle row ch / 2.
    cornerRows(t, t + half, [&](std::int64_t y) { return insets[std::size_t(ch - 1 - (y - t) - half)]; });
    bands.addRow(t + half, b - ch + half + 1, l, r);
    cornerRows(b - ch + half + 1, b, [&](std::int64_t y) { return insets[std::size_t(y - (b - ch) - half)]; });
    return bands.finish();
}

QRegion CreatePolygonRgn(const Point *points, int count, int fillMode)
{
    if (!points || count < 2 || (fillMode != ALTERNATE && fillMode != WINDING))
        return {};
    std::int64_t top = INT64_MAX, bottom = INT64_MIN;
    std::vector<Edge> edges = edgesInBox(points, count, top, bottom);
    if (edges.empty())
        return {};
    const std::vector<std::int64_t> stops = stretchStops(edges, top, bottom);

    // Each row has at most one span for every two edges that cross it, and
    // the rows cross at most kMaxCrossings edges in all. The first piece
    // holds that many spans, but no more than a span a row or a whole
    // piece, whichever is more: a line, a span a row, comes in one piece,
    // and a polygon of many edges takes more pieces as it needs them rather
    // than room for the most it could ever need.
    const std::int64_t height = bottom - top;
    const std::int64_t mostSpans = std::min(height * std::int64_t(edges.size()), kMaxCrossings) / 2;
    BandBuilder bands{std::size_t(std::min(mostSpans, std::max<std::int64_t>(height, BandBuilder::kPiece)))};
    std::vector<const Edge *> active;
    std::vector<EdgeWalker> walkers;
    std::vector<Span> spans;
    std::size_t next = 0;  // first edge not yet active
    std::int64_t work = 0;
    for (std::size_t s = 0; s + 1 < stops.size(); ++s) {
        const std::int64_t from = stops[s], to = stops[s + 1];
        std::erase_if(active, [&](const Edge *e) { return e->lower.y <= from; });
        for (; next < edges.size() && edges[next].upper.y <= from; ++next)
            if (edges[next].lower.y > from)
                active.push_back(&edges[next]);
        const bool upright =
            std::all_of(active.begin(), active.end(), [](const Edge *e) { return e->upper.x == e->lower.x; });
        const std::int64_t rows = upright ? 1 : to - from;
        work += std::int64_t(active.size()) * 3;
        if (work > kMaxCrossings)
            return {};
        if (passesBesideBox(active, from, to))
            continue;
        work += std::int64_t(active.size()) * rows;
        if (work > kMaxCrossings)
            return {};
        walkers.clear();
        for (const Edge *edge : active)
            walkers.emplace_back(*edge, from);
        const auto leftOf = [](const EdgeWalker &a, const EdgeWalker &b) { return a.x() < b.x(); };
        std::sort(walkers.begin(), walkers.end(), leftOf);
        for (std::int64_t y = from; y < from + rows; ++y) {
            rowSpans(walkers, fillMode, spans);
            bands.addBand(int(y), int(upright ? to : y + 1), spans);
            for (EdgeWalker &walker : walkers)
                walker.nextRow();
            sortAlmostSorted(walkers, leftOf);
        }
    }
    return bands.finish();
}

int CombineRgn(QRegion &dest, const QRegion &src1, const QRegion &src2, int mode)
{
    std::optional<QRegion> result;
    switch (mode) {
    case RGN_COPY: result = src1; break;
    case RGN_AND:
    case RGN_OR:
    case RGN_XOR:
    case RGN_DIFF: result = combineRegions(src1, src2, mode); break;
    default: return RGN_ERROR;
    }
    if (!result)
        return RGN_ERROR;
    dest = std::move(*result);
    if (dest.isEmpty())
        return NULLREGION;
    return dest.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

} // namespace win32
