#pragma once

// Lengths and rounding of the form runtime.
//
// Window descriptions give every length in twips: 1440 to the inch, so a pixel
// measures 1440 / dpi twips (15 at 96 dots per inch). At run time code reads
// and writes lengths as single-precision values in the window's scale, which
// is twips or pixels. Nothing here needs a display.

#include <cstdint>
#include <optional>

namespace form {

inline constexpr double kTwipsPerInch = 1440.0;

// The unit of run-time positions and sizes of a window's controls.
enum class ScaleMode : std::int16_t { Twips = 1, Pixels = 3 };

// Twips that one pixel measures on a display of the given logical density.
constexpr double twipsPerPixel(double logicalDpi) { return kTwipsPerInch / logicalDpi; }

// A length given in twips, as a value in the given scale.
float twipsToScale(double twips, ScaleMode mode, double twipsPerPixel);

// A length given in the given scale, in twips.
double scaleToTwips(double value, ScaleMode mode, double twipsPerPixel);

// Nearest 32-bit integer, a value exactly halfway going to the even
// neighbour: 133.5 -> 134, 148.5 -> 148, 12.5 -> 12, -0.5 -> 0. So n + 0.5
// becomes n + 1 only for odd n. Empty for NaN and for values outside the
// 32-bit range, where the conversion has no answer.
std::optional<std::int32_t> roundHalfEven(double value);

} // namespace form
