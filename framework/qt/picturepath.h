#pragma once

// The names of a picture's neighbours among the program's resources.

#include <QString>

#include <utility>

namespace form {

// The name of the twice-size sibling of a picture: ":/assets/about.jpg"
// gives ":/assets/about@2x.jpg".
QString highDpiPicturePath(const QString &path);

// A resource path split before the extension of its file name:
// ":/assets/diagram07.jpg" gives ":/assets/diagram07" and ".jpg". The
// extension is empty when the name has none.
std::pair<QString, QString> splitExtension(const QString &path);

} // namespace form
