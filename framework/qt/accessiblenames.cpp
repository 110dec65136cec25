#include "accessiblenames.h"

#include "picturepath.h"
#include "picturewatch.h"
#include "text.h"

#include "framework/model/description.h"

#include <QFile>
#include <QWidget>

namespace form {

void describeForAccessibility(QWidget &window, const WindowDesc &desc)
{
    if (!desc.accessibleName.empty())
        window.setAccessibleName(toQString(desc.accessibleName));
}

void describeForAccessibility(QWidget &widget, const ControlDesc &desc)
{
    if (!desc.accessibleName.empty())
        widget.setAccessibleName(toQString(desc.accessibleName));
    QString description = toQString(desc.accessibleDescription);
    if (description.isEmpty() && desc.kind == ControlKind::PictureBox)
        description = pictureDescription(desc.picture);
    if (!description.isEmpty())
        widget.setAccessibleDescription(description);
    if (desc.kind == ControlKind::PictureBox)
        watchPicture(widget, toQString(desc.accessibleNameCovered));
}

QString pictureDescription(std::string_view picturePath)
{
    const auto [stem, extension] = splitExtension(toQString(picturePath));
    if (extension.isEmpty())
        return {};
    QFile file(stem + QStringLiteral(".txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

} // namespace form
