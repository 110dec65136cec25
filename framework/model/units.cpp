#include "units.h"

#include <cmath>
#include <limits>

namespace form {

float twipsToScale(double twips, ScaleMode mode, double twipsPerPixel)
{
    return static_cast<float>(mode == ScaleMode::Pixels ? twips / twipsPerPixel : twips);
}

double scaleToTwips(double value, ScaleMode mode, double twipsPerPixel)
{
    return mode == ScaleMode::Pixels ? value * twipsPerPixel : value;
}

std::optional<std::int32_t> roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // std::remainder takes the quotient rounded to nearest with ties to even,
    // whatever the floating-point rounding mode happens to be.
    const double rounded = value - std::remainder(value, 1.0);
    if (rounded < std::numeric_limits<std::int32_t>::min()
        || rounded > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

} // namespace form
