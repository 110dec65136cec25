#pragma once

// The names and descriptions that a screen reader reads for a window and its
// controls. The visible captions and texts stay as the descriptions give
// them.

#include <QString>

#include <string_view>

class QWidget;

namespace form {

struct ControlDesc;
struct WindowDesc;

// Gives a window's widget the accessible name of its description (its
// caption when the description sets none).
void describeForAccessibility(QWidget &window, const WindowDesc &desc);

// Gives a control's widget the accessible name and description of its
// description; a picture box without a description of its own takes the
// text resource of its picture, and from then on its showing is announced
// (picturewatch.h).
void describeForAccessibility(QWidget &widget, const ControlDesc &desc);

// The text that describes a picture: the resource next to it with the same
// base name and the suffix ".txt" (":/assets/diagram07.jpg" is described by
// ":/assets/diagram07.txt"), trimmed; empty when there is none.
QString pictureDescription(std::string_view picturePath);

} // namespace form
