#include "picturepath.h"

namespace form {

std::pair<QString, QString> splitExtension(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    const qsizetype at = dot > slash ? dot : path.size();
    return {path.left(at), path.mid(at)};
}

QString highDpiPicturePath(const QString &path)
{
    const auto [stem, extension] = splitExtension(path);
    return stem + QStringLiteral("@2x") + extension;
}

} // namespace form
