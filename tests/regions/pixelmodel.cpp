#include "pixelmodel.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace model {

namespace {

// The ellipse equation at the centre of column k and of row j below the
// middle row, scaled to integers: negative inside, positive outside.
std::int64_t ellipseError(std::int64_t a, std::int64_t c, std::int64_t k, std::int64_t j)
{
    const std::int64_t u = 2 * k - a;
    const std::int64_t v = 2 * j + c % 2;
    return c * c * u * u + a * a * v * v - a * a * c * c;
}

// The walk of the rule, deciding each move by evaluating the equation at the
// pixels around the current one: the inset of every row below the middle.
std::vector<std::int64_t> walkCorner(std::int64_t cw, std::int64_t ch)
{
    const std::int64_t a = cw - 1, c = ch - 1;
    const std::int64_t rows = ch - ch / 2;
    std::vector<std::int64_t> insets(std::size_t(rows), 0);
    std::vector<bool> reached(std::size_t(rows), false);
    reached[0] = true;
    std::int64_t k = 0, j = 0;
    while (k <= cw / 2) {
        const bool stepIn = ellipseError(a, c, k, j + 1) + ellipseError(a, c, k + 1, j + 1) >= 0;
        const bool stepDown = ellipseError(a, c, k + 1, j) + ellipseError(a, c, k + 1, j + 1) <= 0;
        if (stepIn)
            ++k;
        if (stepDown) {
            ++j;
            if (j < rows) {
                insets[std::size_t(j)] = k;
                reached[std::size_t(j)] = true;
            }
        }
    }
    // Rows never reached: the last inset reached, the end row one more.
    for (std::size_t row = 1; row < insets.size(); ++row)
        if (!reached[row])
            insets[row] = insets[row - 1] + (row + 1 == insets.size() ? 1 : 0);
    return insets;
}

} // namespace

Figure Figure::rect(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b)
{
    Figure f;
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    if (l == r || t == b)
        return f;
    f.m_kind = Kind::Rect;
    f.left = l, f.top = t, f.right = r, f.bottom = b;
    return f;
}

Figure Figure::ellipse(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b)
{
    return roundRect(l, t, r, b, r - l, b - t);
}

Figure Figure::roundRect(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b, std::int64_t cw,
                         std::int64_t ch)
{
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    --r;
    --b;
    cw = std::min<std::int64_t>(r - l, std::llabs(cw));
    ch = std::min<std::int64_t>(b - t, std::llabs(ch));
    if (cw < 2 || ch < 2)
        return rect(l, t, r, b);

    const std::vector<std::int64_t> corner = walkCorner(cw, ch);
    Figure f;
    f.m_kind = Kind::Rounded;
    f.left = l, f.top = t, f.right = r, f.bottom = b;
    const std::int64_t half = ch / 2;
    // Row y of the box: the top rows mirror the corner's lower half, the
    // rows between the corners are straight, the bottom rows are the lower
    // half itself.
    for (std::int64_t y = t; y < b; ++y) {
        std::size_t index = 0;
        if (y < t + half)
            index = std::size_t(ch - 1 - (y - t) - half);
        else if (y > b - ch + half)
            index = std::size_t(y - (b - ch) - half);
        f.m_insets.push_back(corner[index]);
    }
    return f;
}

Figure Figure::polygon(std::vector<Point> points, bool winding)
{
    Figure f;
    if (points.size() < 2)
        return f;
    f.m_kind = Kind::Polygon;
    f.m_points = std::move(points);
    f.m_winding = winding;
    f.left = f.right = f.m_points[0].x;
    f.top = f.bottom = f.m_points[0].y;
    for (const Point &p : f.m_points) {
        f.left = std::min(f.left, p.x);
        f.right = std::max(f.right, p.x);
        f.top = std::min(f.top, p.y);
        f.bottom = std::max(f.bottom, p.y);
    }
    return f;
}

bool Figure::contains(std::int64_t x, std::int64_t y) const
{
    if (m_kind == Kind::Empty || x < left || x >= right || y < top || y >= bottom)
        return false;
    switch (m_kind) {
    case Kind::Empty:
        return false;
    case Kind::Rect:
        return true;
    case Kind::Rounded: {
        const std::int64_t k = m_insets[std::size_t(y - top)];
        return left + k <= x && x < right - k;
    }
    case Kind::Polygon: {
        int crossings = 0, turns = 0;
        const std::size_t n = m_points.size();
        for (std::size_t i = 0; i < n; ++i) {
            Point p = m_points[i], q = m_points[(i + 1) % n];
            int direction = 1;
            if (p.y > q.y) {
                std::swap(p, q);
                direction = -1;
            }
            if (!(p.y <= y && y < q.y))
                continue;
            // The edge crosses row y at p.x + (q.x - p.x)(y - p.y)/(q.y - p.y);
            // the corner of pixel x lies on or right of that point when:
            if ((x - p.x) * (q.y - p.y) >= (q.x - p.x) * (y - p.y)) {
                ++crossings;
                turns += direction;
            }
        }
        return m_winding ? turns != 0 : crossings % 2 == 1;
    }
    }
    return false;
}

} // namespace model
