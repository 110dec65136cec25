#include "centring.h"

#include <cmath>

namespace form {

namespace {

// One axis: the client's start, counted from the area's start, in Qt's
// pixels.
int centredStart(int areaLength, int clientLength, int frameBefore, int frameAfter, double scale)
{
    const auto device = [scale](int logical) { return std::lround(logical * scale); };
    // The exact device offset of the client's start, half pixels kept.
    const double ideal = (device(areaLength) - device(clientLength) - frameBefore - frameAfter) / 2.0 + frameBefore;
    const int lower = int(std::floor(ideal / scale));
    const double lowerError = std::abs(double(device(lower)) - ideal);
    const double upperError = std::abs(double(device(lower + 1)) - ideal);
    return upperError < lowerError ? lower + 1 : lower;
}

} // namespace

QPoint centredClientPosition(const QRect &area, QSize client, const QMargins &frame, double scale)
{
    return area.topLeft()
           + QPoint(centredStart(area.width(), client.width(), frame.left(), frame.right(), scale),
                    centredStart(area.height(), client.height(), frame.top(), frame.bottom(), scale));
}

} // namespace form
