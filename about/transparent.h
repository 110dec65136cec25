#pragma once

// Module Transparent: cuts a borderless window down to the outline of its
// controls. The desktop then shows, and delivers mouse input to, only the
// pixels of that outline; everything between the controls is see-through.

#include "outline.h"

namespace form {
class Form;
} // namespace form

namespace Transparent {

// Sets the window's ScaleMode to pixels and, if it has no border
// (BorderStyle 0), replaces its region by the outline of its controls
// (controlOutline, outline.h). A window with a border is refused: a message
// box says "Change the borderstyle to 0!" and the program ends when it is
// dismissed. A step that fails is skipped and the routine goes on.
void ShapeWindowToControls(form::Form &window);

} // namespace Transparent
