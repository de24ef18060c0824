#include "core/files/convert_here.h"

#include <algorithm>
#include <cstring>

namespace burgolan {
namespace {

// Qt hands a conversion to its pool from two blocks of 64K pixels on.
constexpr qint64 kBandPixels = qint64(1) << 16;

} // namespace

QImage convertHere(const QImage& image, QImage::Format format)
{
    if (image.isNull() || image.format() == format || qint64(image.width()) * image.height() <= kBandPixels)
        return image.convertToFormat(format);
    QImage converted(image.size(), format);
    if (converted.isNull())
        return {};
    const int bandRows = int(std::max<qint64>(1, kBandPixels / image.width()));
    for (int top = 0; top < image.height(); top += bandRows) {
        const int rows = std::min(bandRows, image.height() - top);
        // A view of the band's rows, not a copy; the colour table comes along for indexed pictures.
        QImage band(image.constScanLine(top), image.width(), rows, image.bytesPerLine(), image.format());
        band.setColorTable(image.colorTable());
        const QImage done = band.convertToFormat(format);
        if (done.isNull())
            return {};
        const std::size_t rowBytes = std::min<std::size_t>(done.bytesPerLine(), converted.bytesPerLine());
        for (int y = 0; y < rows; ++y)
            std::memcpy(converted.scanLine(top + y), done.constScanLine(y), rowBytes);
    }
    return converted;
}

} // namespace burgolan
