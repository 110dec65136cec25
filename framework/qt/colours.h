#pragma once

// The colours of the descriptions as Qt's, and the palettes that carry them.

#include "framework/model/description.h"

#include <QColor>

class QPalette;
class QWidget;

namespace form {

// The colour of a description colour: 0x00BBGGRR, or a system colour (top
// bit set) taken from the palette.
QColor toQColor(Colour colour, const QPalette &palette);

// Gives the widget a background colour (the palette's Window role), the
// other roles the application's. Every widget of one colour shares one
// palette that sets every role, across loads too: the style caches what it
// draws under the palette's identity, and Qt gives a widget a palette of its
// own identity unless its palette sets every role, so a window built afresh
// at every load would add cache entries at every load, never used again.
void setBackground(QWidget &widget, const QColor &colour);

} // namespace form
