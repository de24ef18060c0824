#include "core/bmp/bmp_decoder.h"

#include "core/bmp/bmp_layout.h"
#include "core/bmp/bmp_rle.h"
#include "core/bmp/bmp_rows.h"

#include <algorithm>
#include <new>
#include <vector>

namespace burgolan::bmp {
namespace {

constexpr qint64 kChunkBytes = qint64(4) << 20;

DecodeResult refused(const QString& why)
{
    DecodeResult result;
    result.error = why;
    return result;
}

// Reads exactly count bytes unless the device ends first.
bool readFully(QIODevice& device, uchar* into, qint64 count)
{
    while (count > 0) {
        const qint64 got = device.read(reinterpret_cast<char*>(into), count);
        if (got <= 0)
            return false;
        into += got;
        count -= got;
    }
    return true;
}

QString endedEarly()
{
    return QStringLiteral("The file ended while its pixels were being read.");
}

DecodeResult decodeRows(QIODevice& device, const Layout& layout, QImage& image)
{
    const RowDecoder decoder(layout);
    const qint64 rowsPerChunk = std::clamp<qint64>(kChunkBytes / layout.rowBytes, 1, layout.height);
    std::vector<uchar> chunk(std::size_t(rowsPerChunk * layout.rowBytes));
    for (int first = 0; first < layout.height;) {
        const int rows = int(std::min<qint64>(rowsPerChunk, layout.height - first));
        if (!readFully(device, chunk.data(), rows * layout.rowBytes))
            return refused(endedEarly());
        for (int i = 0; i < rows; ++i) {
            const int stored = first + i;
            const int y = layout.topDown ? stored : layout.height - 1 - stored;
            auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
            if (!decoder.decode(chunk.data() + i * layout.rowBytes, dst))
                return refused(QStringLiteral("The picture uses a colour past the end of its palette."));
        }
        first += rows;
    }
    return {Outcome::Decoded, {}, {}};
}

DecodeResult decodeRunLengths(QIODevice& device, const Layout& layout, QImage& image)
{
    const RowDecoder decoder(layout);
    RleStream stream;
    stream.width = layout.width;
    stream.height = layout.height;
    stream.fourBit = layout.encoding == Encoding::Rle4;
    stream.paletteSize = int(layout.palette.size());
    stream.dataBytes = layout.dataBytes;
    QString error;
    const bool ok = device.seek(layout.pixelOffset)
        && decodeRle(device, stream,
                     [&](int rowFromBottom, const uchar* indices) {
                         auto* dst = reinterpret_cast<QRgb*>(image.scanLine(layout.height - 1 - rowFromBottom));
                         return decoder.decodeIndices(indices, dst);
                     },
                     &error);
    if (!ok)
        return refused(error.isEmpty() ? endedEarly() : error);
    return {Outcome::Decoded, {}, {}};
}

DecodeResult decode(QIODevice& device, qint64 maxPixels)
{
    if (!device.isOpen() || !device.isReadable() || device.isSequential())
        return refused(QStringLiteral("The file cannot be read."));
    const qint64 fileSize = device.size();
    if (!device.seek(0))
        return refused(QStringLiteral("The file cannot be read."));
    const QByteArray head = device.read(std::min(fileSize, kHeaderProbeBytes));

    HeaderResult header = parseBmpHeader(head, fileSize);
    if (header.notOurs)
        return {Outcome::NotOurs, {}, {}};
    if (!header.layout)
        return refused(header.error);
    const Layout& layout = *header.layout;
    if (qint64(layout.width) * layout.height > maxPixels)
        return refused(QStringLiteral("The picture is too large."));

    const bool runLengths = layout.encoding == Encoding::Rle8 || layout.encoding == Encoding::Rle4;
    if (runLengths) {
        // Check the whole stream before a possibly huge image exists.
        RleStream stream{layout.width, layout.height, layout.encoding == Encoding::Rle4,
                         int(layout.palette.size()), layout.dataBytes};
        QString error;
        if (!device.seek(layout.pixelOffset) || !decodeRle(device, stream, {}, &error))
            return refused(error.isEmpty() ? endedEarly() : error);
    }

    std::optional<QImage> image = allocateTownImage(layout.width, layout.height);
    if (!image)
        return refused(QStringLiteral("There is not enough memory for a %1 x %2 town.")
                           .arg(layout.width).arg(layout.height));
    DecodeResult result;
    if (runLengths) {
        result = decodeRunLengths(device, layout, *image);
    } else if (!device.seek(layout.pixelOffset)) {
        result = refused(endedEarly());
    } else {
        result = decodeRows(device, layout, *image);
    }
    if (result.outcome == Outcome::Decoded)
        result.image = std::move(image);
    return result;
}

} // namespace

DecodeResult decodeBmp(QIODevice& device, qint64 maxPixels)
{
    try {
        return decode(device, maxPixels);
    } catch (const std::bad_alloc&) {
        return refused(QStringLiteral("There is not enough memory to read the picture."));
    }
}

} // namespace burgolan::bmp
