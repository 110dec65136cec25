#include "centring.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace form {

namespace {

// Positions are worked out in floating point, in device pixels counted from
// the area's start, and become integers only once they are known to lie on
// the area: the frame that the window manager reports may be anything.
double device(double logical, double scale) { return std::round(logical * scale); }

// The whole logical positions whose device position lies in [low, high],
// as first and last; none when first > last.
std::pair<double, double> positionsWithin(double low, double high, double scale)
{
    return {std::ceil(low / scale), std::floor(high / scale)};
}

// One axis: the client's start, counted from the area's start, in Qt's
// pixels.
int centredStart(int areaLength, int clientLength, int frameBefore, int frameAfter, double scale)
{
    if (!(scale > 0) || !std::isfinite(scale))
        scale = 1;
    // A frame reaches out from the client; a side said to reach in counts
    // as none.
    const double before = std::max(frameBefore, 0), after = std::max(frameAfter, 0);
    const double area = device(areaLength, scale), client = device(clientLength, scale);
    // The exact device offset of the client's start, half pixels kept.
    const double ideal = (area - client - before - after) / 2.0 + before;
    const double lower = std::floor(ideal / scale);
    const double lowerError = std::abs(device(lower, scale) - ideal);
    const double upperError = std::abs(device(lower + 1, scale) - ideal);
    const double start = upperError < lowerError ? lower + 1 : lower;
    // The frame stays on the area; where it cannot, the client does, and
    // where not even that can, the client starts where the area does.
    for (const auto &[first, last] : {positionsWithin(before, area - client - after, scale),
                                      positionsWithin(0, area - client, scale)}) {
        if (first <= last)
            return int(std::clamp(start, first, last));
    }
    return 0;
}

} // namespace

QPoint centredClientPosition(const QRect &area, QSize client, const QMargins &frame, double scale)
{
    return area.topLeft()
           + QPoint(centredStart(area.width(), client.width(), frame.left(), frame.right(), scale),
                    centredStart(area.height(), client.height(), frame.top(), frame.bottom(), scale));
}

} // namespace form
