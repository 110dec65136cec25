#include "pictures.h"

#include "picturepath.h"
#include "text.h"

#include <QFile>
#include <QHash>
#include <QImageReader>

namespace form {

QImage picture(std::string_view resourcePath, double devicePixelRatio)
{
    static QHash<QString, QImage> cache;
    QString path = toQString(resourcePath);
    const bool twice = devicePixelRatio > 1 && QFile::exists(highDpiPicturePath(path));
    if (twice)
        path = highDpiPicturePath(path);
    auto it = cache.find(path);
    if (it == cache.end()) {
        QImageReader reader(path);
        QImage image = reader.read();
        // Drawn at half its pixel size, it keeps the size of its 1x sibling.
        image.setDevicePixelRatio(twice ? 2.0 : 1.0);
        it = cache.insert(path, image);
    }
    return *it;
}

} // namespace form
