#include "town/files/town_reader.h"

#include "core/files/allocation_limit.h"
#include "core/files/bmp/bmp_decoder.h"
#include "core/files/bmp/pages_ahead.h"
#include "core/files/bmp/town_image.h"
#include "core/files/convert_here.h"
#include "core/files/jpeg/jpeg_decoder.h"
#include "core/files/orientation.h"
#include "core/files/over_background.h"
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

// A town image holding picture's pixels upright (as `orientation` says) and laid over
// background, converted a band of rows at a time so that no second full-size copy exists beside
// the two. Empty when there is no memory for it.
std::optional<QImage> copyIntoTownImage(const QImage& picture, int orientation, QRgb background)
{
    const QSize upright = uprightSize(picture.size(), orientation);
    std::optional<QImage> town = allocateTownImage(upright.width(), upright.height());
    if (!town)
        return std::nullopt;
    const PagesAhead ahead(*town, PagesAhead::Order::TopDown);
    // Straight alpha, so that each pixel's own colour and coverage are laid over the background.
    const QImage::Format bandFormat = picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    constexpr int kBandRows = 64;
    for (int first = 0; first < picture.height(); first += kBandRows) {
        const int rows = std::min(kBandRows, picture.height() - first);
        QImage band(picture.constScanLine(first), picture.width(), rows, picture.bytesPerLine(), picture.format());
        band.setColorTable(picture.colorTable());
        QImage converted = convertHere(band, bandFormat);
        if (converted.isNull())
            return std::nullopt;
        if (bandFormat == QImage::Format_ARGB32) {
            for (int y = 0; y < rows; ++y)
                composeArgbRow(reinterpret_cast<QRgb*>(converted.scanLine(y)), picture.width(), background);
        }
        if (orientation == 1) {
            for (int y = 0; y < rows; ++y)
                std::memcpy(town->scanLine(first + y), converted.constScanLine(y), std::size_t(picture.width()) * 4);
        } else {
            placeStoredRows(reinterpret_cast<const QRgb*>(converted.constBits()), converted.bytesPerLine() / 4, first,
                            rows, picture.size(), orientation, *town);
        }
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
TownReadResult readWithQt(QIODevice& device, qint64 maxPixels, QRgb background)
{
    if (!device.seek(0))
        return failure(QStringLiteral("The file cannot be read."));
    QImageReader reader(&device);
    // The orientation the file names is applied while the picture is copied into the town (Qt's
    // own would turn a second full-size copy); the checks are on the upright size.
    reader.setAutoTransform(false);
    const QSize storedSize = reader.size();
    const int orientation = storedSize.isValid() ? orientationOfQtTransformation(int(reader.transformation())) : 1;
    const QSize size = uprightSize(storedSize, orientation);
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
        if (format == QImage::Format_RGB32 && orientation == 1) {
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
    // The reader made a picture of its own (another format, turned, or no town image was offered).
    if (image.constBits() != mapped || image.format() != QImage::Format_RGB32 || orientation != 1) {
        std::optional<QImage> town = copyIntoTownImage(image, orientation, background);
        if (!town)
            return failure(bmp::noMemoryToRead());
        image = std::move(*town);
    }
    // Converting from 16 bits per channel can leave the old alpha in RGB32's spare byte.
    makeOpaque(image);
    return {std::move(image), {}, nullptr, {}};
}

TownReadResult read(QIODevice& device, qint64 maxPixels, QRgb background)
{
    // Our decoders first, each recognising its own format; Qt's readers take everything else.
    // Each called with its own full signature: a cast to one shape would leave a decoder's further
    // parameters (the PNG row reader) undefined.
    using Decoder = bmp::DecodeResult (*)(QIODevice&, qint64, QRgb);
    const Decoder decoders[] = {
        [](QIODevice& d, qint64 max, QRgb back) { return bmp::decodeBmp(d, max, back); },
        [](QIODevice& d, qint64 max, QRgb back) { return png::decodePng(d, max, png::RowReader::TwoThreads, back); },
        [](QIODevice& d, qint64 max, QRgb) { return jpeg::decodeJpeg(d, max); },
    };
    for (const Decoder decode : decoders) {
        bmp::DecodeResult decoded = decode(device, maxPixels, background);
        if (decoded.outcome == bmp::Outcome::Decoded)
            return {std::move(decoded.image), {}, nullptr, {}};
        if (decoded.outcome == bmp::Outcome::Refused)
            return failure(decoded.error);
    }
    return readWithQt(device, maxPixels, background);
}

} // namespace

TownReadResult readTownImage(QIODevice& device, qint64 maxPixels, QRgb background)
{
    try {
        return read(device, maxPixels, background);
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
TownReadResult readAnyTownFile(const QString& path, ReadWatch* watch, QRgb background)
{
    QFile file(path);
    if (const std::optional<QString> refused = openForReading(file))
        return failure(*refused);
    // libzip reads the archive itself, telling the watch as it goes.
    if (isZipArchive(file))
        return readTownArchive(path, watch);
    return watch ? readTownImage(file, *watch, background) : readTownImage(file, bmp::kMaxTownPixels, background);
}

} // namespace

TownReadResult readTownFile(const QString& path, QRgb background)
{
    return readAnyTownFile(path, nullptr, background);
}

TownReadResult readTownFile(const QString& path, ReadWatch& watch, QRgb background)
{
    return readAnyTownFile(path, &watch, background);
}

TownReadResult readTownImage(QIODevice& device, ReadWatch& watch, QRgb background)
{
    WatchedDevice watched(device, watch);
    TownReadResult read = readTownImage(watched, bmp::kMaxTownPixels, background);
    // A reader may have made a picture of what it got before the cancel (Qt's fill the rest
    // with grey), or got it all in its last read: cancelled is cancelled.
    if (watch.cancelled())
        return failure(cancelledReason());
    return read;
}

} // namespace burgolan
