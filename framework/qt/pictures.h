#pragma once

#include <QImage>

#include <string_view>

namespace form {

// A decoded picture of the program's resources, for a screen of the given
// device pixel ratio. Above 1 it is the twice-size picture drawn for such
// screens, `name@2x.ext` beside `name.ext`, when the resources hold one; its
// device pixel ratio is then 2, so it is painted at the size of the 1x
// picture. Pictures are decoded when first needed and kept: they never
// change and every load reuses them.
QImage picture(std::string_view resourcePath, double devicePixelRatio = 1);

} // namespace form
