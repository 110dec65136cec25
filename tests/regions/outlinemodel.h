#pragma once

// A brute-force model of the outline builder for the seeded random test.
// It follows the builder's rules as stated, not its code: the contributions
// of each kind of control, the figure and inset tables transcribed row by
// row, rounding by the floating-point unit's own ties-to-even, and a pixel
// is inside when an odd number of contributions cover it (pixel model, no
// QRegion).

#include "framework/model/description.h"

#include "pixelmodel.h"

#include <QRandomGenerator>
#include <QString>

#include <vector>

namespace outlinemodel {

class Outline {
public:
    Outline(const form::WindowDesc &desc, double twipsPerPixel);

    bool contains(std::int64_t x, std::int64_t y) const;

private:
    void addControl(const form::ControlDesc &control, double twipsPerPixel);

    std::vector<model::Figure> m_contributions;
};

// A window of a few random controls: rectangles, shapes of every figure,
// opaque and transparent, some very small, and lines, some upright or
// level. At 12 twips to the pixel the lengths fall on quarter pixels.
form::WindowDesc randomWindow(QRandomGenerator &random, double twipsPerPixel);

// The controls of a window in one line each, for failure messages.
QString describeWindow(const form::WindowDesc &desc);

} // namespace outlinemodel
