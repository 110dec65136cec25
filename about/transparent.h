#pragma once

// Module Transparent: cuts a borderless window down to the outline of its
// controls. The desktop then shows, and delivers mouse input to, only the
// pixels of that outline; everything between the controls is see-through.

#include <QRegion>

namespace form {
class Form;
class Window;
} // namespace form

namespace Transparent {

// Sets the window's ScaleMode to pixels and, if it has no border
// (BorderStyle 0), replaces its region by the outline of its controls. A
// window with a border is refused: a message box says "Change the
// borderstyle to 0!" and the program ends when it is dismissed.
//
// The routine knows no control names: it walks the window's controls in
// enumeration order and reads their properties by name. Each control adds a
// figure, merged by exclusive or, so overlaps drop out:
// - a Line: a band two pixels thick along it;
// - a Shape: its figure, or for a transparent shape only the rim between the
//   figure and the figure one pixel inside it;
// - any other control: its rectangle, when its Width is not 0.
// A step that fails (a property the control lacks, a division by zero, a
// number with no 32-bit integer) is skipped and the routine goes on.
void ShapeWindowToControls(form::Form &window);

// The outline itself: the exclusive-or merge of the controls' figures, read
// in the window's current scale, in window pixels. Needs no display.
QRegion controlOutline(const form::Window &window);

} // namespace Transparent
