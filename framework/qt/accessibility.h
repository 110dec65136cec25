#pragma once

// What a screen reader learns about a window and its controls, through Qt's
// accessibility (AT-SPI on Linux). Qt's defaults fit buttons; the other
// kinds get interfaces of their own:
// - a window is a window ("frame" over AT-SPI), not a filler;
// - a picture box is an image, named by its description and described by
//   the text resource of its picture. A hidden one is neither showing nor
//   focusable, so nothing reaches it; one that a shown sibling covers may
//   take another name (picturewatch.h);
// - a frame is a group ("panel"), not a window frame;
// - a combo box is named by its description, not by the text it holds;
// - a window's announcer (announcerwidget.h) is a notification.
// The names and descriptions themselves are accessiblenames.h's.

namespace form {

// Makes sure that the program's own interfaces serve every widget built
// from then on. Call it before a window's widget is built: naming a widget
// may already create its interface.
void installAccessibleInterfaces();

} // namespace form
