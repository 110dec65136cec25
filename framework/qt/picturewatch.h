#pragma once

// What a screen reader hears of picture boxes that handlers show and hide:
// a picture box shown in a shown window (the model list showing the chosen
// model's diagram) is announced by its name and description, once, wherever
// the focus is, and the focus stays; a picture box that a shown sibling
// covers, which Tab still visits, may take another name meanwhile.

#include <QString>

class QWidget;

namespace form {

// Watches a picture box from now on; coveredName, when not empty, is its
// name while a shown sibling covers it.
void watchPicture(QWidget &picture, const QString &coveredName);

// The name the picture box takes now that a shown sibling covers it; empty
// when none covers it or it keeps its name.
QString nameWhileCovered(const QWidget &picture);

} // namespace form
