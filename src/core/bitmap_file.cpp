#include "core/bitmap_file.h"

#include <QFileInfo>
#include <QImageReader>

namespace burgolan {

std::optional<QImage> readBitmap(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QImageReader reader(path);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return std::nullopt;
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace burgolan
