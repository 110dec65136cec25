#pragma once

// What a screen reader learns about a window and its controls, through Qt's
// accessibility (AT-SPI on Linux). Qt's defaults fit buttons; the other
// kinds get interfaces of their own:
// - a window is a window ("frame" over AT-SPI), not a filler;
// - a picture box is an image, named by its description and described by
//   the text resource of its picture, read when first asked for. A hidden
//   one is neither showing nor focusable, so nothing reaches it;
// - a frame is a group ("panel"), not a window frame;
// - a combo box is named by its description, not by the text it holds.
// The visible captions and texts stay as the descriptions give them.

#include <QString>

#include <string_view>

class QWidget;

namespace form {

struct ControlDesc;
struct WindowDesc;

// Gives a window's widget the accessible name of its description (its
// caption when the description sets none). Call it first thing when the
// window's widget is built: it also makes sure that the program's own
// interfaces serve every widget built from then on.
void describeForAccessibility(QWidget &window, const WindowDesc &desc);

// Gives a control's widget the accessible name and description of its
// description; a picture box without a description of its own is described
// by the text resource of its picture, read when it is first asked for.
void describeForAccessibility(QWidget &widget, const ControlDesc &desc);

// The text that describes a picture: the resource next to it with the same
// base name and the suffix ".txt" (":/assets/diagram07.jpg" is described by
// ":/assets/diagram07.txt"), trimmed; empty when there is none.
QString pictureDescription(std::string_view picturePath);

} // namespace form
