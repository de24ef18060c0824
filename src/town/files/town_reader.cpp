#include "town/files/town_reader.h"

#include "core/files/allocation_limit.h"
#include "core/files/bmp/bmp_decoder.h"
#include "core/files/bmp/pages_ahead.h"
#include "core/files/bmp/town_image.h"
#include "core/files/convert_here.h"
#include "core/files/jpeg/jpeg_decoder.h"
#include "core/files/picture_claims.h"
#include "core/files/png/png_decoder.h"
#include "core/files/watched_device.h"
#include "town/files/file_to_read.h"
#include "town/town_file/ora_file.h"

#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <cstring>
#include <new>

namespace burgolan {
namespace {

TownReadResult failure(const QString& why)
{
    return {std::nullopt, why, nullptr, {}};
}

// Sets the spare byte of every pixel: the town's pixels are opaque, as the BMP reader makes them.
void makeOpaque(QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] |= 0xFF000000u;
    }
}

// A town image holding picture's pixels, converted a band of rows at a time so that no second
// full-size copy exists beside the two. Empty when there is no memory for it.
std::optional<QImage> copyIntoTownImage(const QImage& picture)
{
    std::optional<QImage> town = allocateTownImage(picture.width(), picture.height());
    if (!town)
        return std::nullopt;
    const PagesAhead ahead(*town, PagesAhead::Order::TopDown);
    constexpr int kBandRows = 64;
    for (int first = 0; first < picture.height(); first += kBandRows) {
        const int rows = std::min(kBandRows, picture.height() - first);
        QImage band(picture.constScanLine(first), picture.width(), rows, picture.bytesPerLine(), picture.format());
        band.setColorTable(picture.colorTable());
        const QImage converted = convertHere(band, QImage::Format_RGB32);
        if (converted.isNull())
            return std::nullopt;
        for (int y = 0; y < rows; ++y)
            std::memcpy(town->scanLine(first + y), converted.constScanLine(y), std::size_t(picture.width()) * 4);
    }
    return town;
}

bool fitsTown(QSize size, qint64 maxPixels)
{
    return isValidTownSize(size.width(), size.height()) && qint64(size.width()) * size.height() <= maxPixels;
}

// Bits a pixel in the format a reader decodes to (32 when the reader does not say).
int bitsPerPixel(QImage::Format format)
{
    if (format <= QImage::Format_Invalid || format >= QImage::NImageFormats)
        return 32;
    return QImage::toPixelFormat(format).bitsPerPixel();
}

// The format the reader will decode to, once it has read the picture's header: before that
// (or when the header cannot be read) some readers answer with memory they never set (Qt 6.4's
// JPEG reader for a file of only `FF D8`).
QImage::Format formatOnceHeaderRead(QImageReader& reader, QSize size)
{
    return size.isValid() ? reader.imageFormat() : QImage::Format_Invalid;
}

// Pictures in formats other than BMP, PNG and JPEG. What the header claims is checked against
// what the file can hold, then Qt's reader runs under an allocation limit of what this picture
// needs (or, where the header gives no size, of what the file can hold), never without one. A
// reader that decodes into the image it is given writes straight into the town image; the
// others' pictures are copied into one.
TownReadResult readWithQt(QIODevice& device, qint64 maxPixels)
{
    if (!device.seek(0))
        return failure(QStringLiteral("The file cannot be read."));
    QImageReader reader(&device);
    const QSize size = reader.size();
    const QImage::Format format = formatOnceHeaderRead(reader, size);
    const int bits = bitsPerPixel(format);
    const qint64 maxPerFileByte = maxDecodedBytesPerFileByte(reader.format(), bits);
    qint64 limitBytes = 0;
    QImage image;
    if (size.isValid()) {
        if (!fitsTown(size, maxPixels))
            return failure(bmp::tooLargeForTown(size.width(), size.height()));
        const qint64 decoded = (qint64(size.width()) * size.height() * bits + 7) / 8;
        if (const std::optional<QString> lie = claimRefusal(size, decoded, device.size(), maxPerFileByte))
            return failure(*lie);
        // Room for readers that decode at 16 bits a channel, whatever format they report.
        limitBytes = std::max(decoded, qint64(size.width()) * size.height() * 8);
        if (format == QImage::Format_RGB32) {
            if (std::optional<QImage> town = allocateTownImage(size.width(), size.height()))
                image = std::move(*town);
        }
    } else {
        limitBytes = std::min(device.size() * maxPerFileByte, maxPixels * 8);
    }
    const uchar* mapped = image.constBits();
    bool read = false;
    {
        const AllocationLimit limit(limitBytes);
        read = reader.read(&image);
    }
    if (!read || image.isNull())
        return failure(QStringLiteral("The file cannot be read as a picture: %1").arg(reader.errorString()));
    // Copying a big picture into the town takes seconds: not after a cancel.
    if (const ReadWatch* watch = fileAt(device).watch; watch && watch->cancelled())
        return failure(cancelledReason());
    if (!fitsTown(image.size(), maxPixels))
        return failure(bmp::tooLargeForTown(image.width(), image.height()));
    // The reader made a picture of its own (another format, or no town image was offered).
    if (image.constBits() != mapped || image.format() != QImage::Format_RGB32) {
        std::optional<QImage> town = copyIntoTownImage(image);
        if (!town)
            return failure(bmp::noMemoryToRead());
        image = std::move(*town);
    }
    // Converting from 16 bits per channel can leave the old alpha in RGB32's spare byte.
    makeOpaque(image);
    return {std::move(image), {}, nullptr, {}};
}

TownReadResult read(QIODevice& device, qint64 maxPixels)
{
    // Our decoders first, each recognising its own format; Qt's readers take everything else.
    // Each called with its own full signature: a cast to one shape would leave a decoder's further
    // parameters (the PNG row reader) undefined.
    using Decoder = bmp::DecodeResult (*)(QIODevice&, qint64);
    const Decoder decoders[] = {
        [](QIODevice& d, qint64 max) { return bmp::decodeBmp(d, max); },
        [](QIODevice& d, qint64 max) { return png::decodePng(d, max); },
        [](QIODevice& d, qint64 max) { return jpeg::decodeJpeg(d, max); },
    };
    for (const Decoder decode : decoders) {
        bmp::DecodeResult decoded = decode(device, maxPixels);
        if (decoded.outcome == bmp::Outcome::Decoded)
            return {std::move(decoded.image), {}, nullptr, {}};
        if (decoded.outcome == bmp::Outcome::Refused)
            return failure(decoded.error);
    }
    return readWithQt(device, maxPixels);
}

} // namespace

TownReadResult readTownImage(QIODevice& device, qint64 maxPixels)
{
    try {
        return read(device, maxPixels);
    } catch (const std::bad_alloc&) {
        return failure(bmp::noMemoryToRead());
    }
}

namespace {

TownReadResult readTownArchive(const QString& path, ReadWatch* watch)
{
    try {
        QString why;
        std::optional<OpenedOra> opened = readOraFile(path, why, watch);
        if (!opened)
            return failure(why);
        TownReadResult read;
        read.image = std::move(opened->town);
        read.items = std::make_shared<TownItems>(std::move(opened->items));
        read.notice = opened->notice;
        read.basePixels = opened->basePixels;
        read.baseMember = opened->baseMember;
        return read;
    } catch (const std::bad_alloc&) {
        return failure(bmp::noMemoryToRead());
    }
}

// The one place a town file is told by its bytes: a Burgolan town, or a picture.
TownReadResult readAnyTownFile(const QString& path, ReadWatch* watch)
{
    QFile file(path);
    if (const std::optional<QString> refused = openForReading(file))
        return failure(*refused);
    // libzip reads the archive itself, telling the watch as it goes.
    if (isZipArchive(file))
        return readTownArchive(path, watch);
    return watch ? readTownImage(file, *watch) : readTownImage(file);
}

} // namespace

TownReadResult readTownFile(const QString& path)
{
    return readAnyTownFile(path, nullptr);
}

TownReadResult readTownFile(const QString& path, ReadWatch& watch)
{
    return readAnyTownFile(path, &watch);
}

TownReadResult readTownImage(QIODevice& device, ReadWatch& watch)
{
    WatchedDevice watched(device, watch);
    TownReadResult read = readTownImage(watched);
    // A reader may have made a picture of what it got before the cancel (Qt's fill the rest
    // with grey), or got it all in its last read: cancelled is cancelled.
    if (watch.cancelled())
        return failure(cancelledReason());
    return read;
}

} // namespace burgolan
