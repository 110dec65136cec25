#pragma once

// The painting of windowless controls: Shape and Line controls, painted on
// their container's surface. A Shape's figure comes from the region layer,
// the same figure that the outline builder cuts.

class QPainter;

namespace form {

class Control;
class Window;

// Paints a Shape or Line control on its container's surface, in pixels of
// that surface: a one-pixel outline in the window-text colour, the figure
// filled with BackColor when BackStyle is 1. The figure's filled pixels are
// exactly its region (figureRegion), and the outline is the region's own
// edge pixels, so the painted figure lines up with the outline that the
// builder cuts.
void paintWindowless(QPainter &painter, const Control &control);

// Paints the visible windowless controls whose container is `container`
// (null: the window itself) on the surface being painted.
void paintWindowlessChildren(QPainter &painter, const Window &window, const Control *container);

} // namespace form
