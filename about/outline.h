#pragma once

// The outline of a window's controls, as module Transparent cuts a window to
// it. It is computed on the window's model alone: nothing here needs a
// display.

#include <QRegion>

namespace form {
class Window;
} // namespace form

namespace Transparent {

// The outline: the exclusive-or merge of the controls' figures, read in the
// window's current scale, in window pixels. The routine knows no control
// names: it walks the window's controls in enumeration order and reads their
// properties by name. Each control adds a figure, merged by exclusive or, so
// overlaps drop out:
// - a Line: a band two pixels thick along it;
// - a Shape: its figure, or for a transparent shape only the rim between the
//   figure and the figure one pixel inside it;
// - any other control: its rectangle, when its Width is not 0.
// A step that fails (a property the control lacks, a division by zero, a
// number with no 32-bit integer) is skipped and the routine goes on.
QRegion controlOutline(const form::Window &window);

} // namespace Transparent
