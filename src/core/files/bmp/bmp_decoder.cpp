#include "core/files/bmp/bmp_decoder.h"

#include "core/files/bmp/bmp_layout.h"
#include "core/files/bmp/bmp_rle.h"
#include "core/files/bmp/bmp_rows.h"
#include "core/files/bmp/pages_ahead.h"
#include "core/files/watched_device.h"
#include "core/side_by_side.h"

#include <algorithm>
#include <new>
#include <vector>

namespace burgolan::bmp {
namespace {

constexpr qint64 kChunkBytes = qint64(4) << 20;
// Pictures of at least this many pixel bytes are decoded in two bands on two threads.
constexpr qsizetype kTwoBandBytes = qsizetype(16) << 20;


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

// Why a band of stored rows could not be decoded.
enum class BandFault { None, EndedEarly, BadColour, NoMemory };

DecodeResult refusedFor(BandFault fault)
{
    switch (fault) {
    case BandFault::None:
        break;
    case BandFault::EndedEarly:
        return refused(endedEarly());
    case BandFault::BadColour:
        return refused(QStringLiteral("The picture uses a colour past the end of its palette."));
    case BandFault::NoMemory:
        return refused(noMemoryToRead());
    }
    return {Outcome::Decoded, {}, {}};
}

// Decodes stored rows [first, last) into image, a chunk of rows at a time; readChunk(stored
// row, count, into) fetches the bytes of count stored rows.
template <typename ReadChunk>
BandFault decodeBand(const Layout& layout, QRgb background, QImage& image, int first, int last, ReadChunk&& readChunk)
{
    const RowDecoder decoder(layout, background);
    const qint64 rowsPerChunk = std::clamp<qint64>(kChunkBytes / layout.rowBytes, 1, std::max(1, last - first));
    std::vector<uchar> chunk;
    try {
        chunk.resize(std::size_t(rowsPerChunk * layout.rowBytes));
    } catch (const std::bad_alloc&) {
        return BandFault::NoMemory;
    }
    for (int stored = first; stored < last;) {
        const int rows = int(std::min<qint64>(rowsPerChunk, last - stored));
        if (!readChunk(stored, rows, chunk.data()))
            return BandFault::EndedEarly;
        for (int i = 0; i < rows; ++i) {
            const int y = layout.topDown ? stored + i : layout.height - 1 - (stored + i);
            // constScanLine: two bands write one image at once, which must not detach.
            auto* dst = reinterpret_cast<QRgb*>(const_cast<uchar*>(image.constScanLine(y)));
            if (!decoder.decode(chunk.data() + i * layout.rowBytes, dst))
                return BandFault::BadColour;
        }
        stored += rows;
    }
    return BandFault::None;
}

// A big picture in a file is decoded in two bands of rows on two threads, each reading its own
// part of the file, so that the new town's pages are brought in (and zeroed by the kernel) on
// both cores. Smaller pictures, and devices that are not files, go row by row on this thread
// while PagesAhead brings the pages in.
DecodeResult decodeRows(QIODevice& device, const Layout& layout, QRgb background, QImage& image)
{
    image.bits(); // detach here, once, before the bands write
    // Through the watch of a watched file too, so that these reads count and stop on Cancel.
    const FileAt file = fileAt(device);
    if (file.fd >= 0 && image.sizeInBytes() >= kTwoBandBytes && layout.height >= 2) {
        const auto readRows = [&](int stored, int rows, uchar* into) {
            return readFileAt(file, into, rows * layout.rowBytes, layout.pixelOffset + stored * layout.rowBytes);
        };
        const int split = layout.height / 2;
        BandFault first = BandFault::None, second = BandFault::None;
        runSideBySide([&] { second = decodeBand(layout, background, image, split, layout.height, readRows); },
                      [&] { first = decodeBand(layout, background, image, 0, split, readRows); });
        return refusedFor(first != BandFault::None ? first : second);
    }

    const PagesAhead ahead(image, layout.topDown ? PagesAhead::Order::TopDown : PagesAhead::Order::BottomUp);
    const auto readRows = [&](int, int rows, uchar* into) { return readFully(device, into, rows * layout.rowBytes); };
    return refusedFor(decodeBand(layout, background, image, 0, layout.height, readRows));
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

DecodeResult decode(QIODevice& device, qint64 maxPixels, QRgb background)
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
        // Run-length rows arrive bottom-up, in one stream.
        const PagesAhead ahead(*image, PagesAhead::Order::BottomUp);
        result = decodeRunLengths(device, layout, *image);
    } else if (!device.seek(layout.pixelOffset)) {
        result = refused(endedEarly());
    } else {
        result = decodeRows(device, layout, background, *image);
    }
    if (result.outcome == Outcome::Decoded)
        result.image = std::move(image);
    return result;
}

} // namespace

DecodeResult refused(const QString& why)
{
    DecodeResult result;
    result.outcome = Outcome::Refused;
    result.error = why;
    return result;
}

QString tooLargeForTown(qint64 width, qint64 height)
{
    return QStringLiteral("The picture is %1 x %2 pixels; a town can be at most %3 x %3.").arg(width).arg(height).arg(kMaxTownSide);
}

QString noMemoryToRead()
{
    return QStringLiteral("There is not enough memory to read the picture.");
}

DecodeResult decodeBmp(QIODevice& device, qint64 maxPixels, QRgb background)
{
    return decodeOrRefuse([&] { return decode(device, maxPixels, background); });
}

} // namespace burgolan::bmp
