#pragma once

// A brute-force pixel model of the region rules, for checking the region
// layer and the outline builder. It asks "is this pixel inside?" one pixel
// at a time, straight from the rules as written in
// framework/regions/winregion.cpp, and never uses QRegion: the ellipse walk
// evaluates the ellipse equation at every step instead of stepping its error
// terms, and polygon pixels count edge crossings with exact integer
// comparisons.

#include <cstdint>
#include <vector>

namespace model {

struct Point {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

// A figure that answers membership of single pixels.
class Figure {
public:
    static Figure rect(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b);
    static Figure ellipse(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b);
    static Figure roundRect(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b, std::int64_t cw,
                            std::int64_t ch);
    static Figure polygon(std::vector<Point> points, bool winding = false);
    static Figure empty() { return Figure(); }

    bool contains(std::int64_t x, std::int64_t y) const;

    // The smallest box holding the figure: [left, right) x [top, bottom).
    std::int64_t left = 0, top = 0, right = 0, bottom = 0;

private:
    enum class Kind { Empty, Rect, Rounded, Polygon };
    Kind m_kind = Kind::Empty;
    // Rounded: per row of the box from its top, the inset on each side.
    std::vector<std::int64_t> m_insets;
    std::vector<Point> m_points;
    bool m_winding = false;
};

} // namespace model
