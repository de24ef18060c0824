#include "core/bmp/bmp_reader.h"

#include "core/bmp/bmp_decoder.h"
#include "core/bmp/pages_ahead.h"
#include "core/bmp/town_image.h"
#include "core/png/png_decoder.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

namespace burgolan {
namespace {

TownReadResult failure(const QString& why)
{
    return {std::nullopt, why};
}

// Raises Qt's process-wide image allocation limit for one read and puts it back afterwards.
class AllocationLimitRaise {
public:
    explicit AllocationLimitRaise(int megabytes) : saved_(QImageReader::allocationLimit())
    {
        if (saved_ != 0 && megabytes > saved_) // 0 means no limit at all
            QImageReader::setAllocationLimit(megabytes);
    }
    ~AllocationLimitRaise() { QImageReader::setAllocationLimit(saved_); }
    AllocationLimitRaise(const AllocationLimitRaise&) = delete;
    AllocationLimitRaise& operator=(const AllocationLimitRaise&) = delete;

private:
    int saved_;
};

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
        const QImage converted = band.convertToFormat(QImage::Format_RGB32);
        if (converted.isNull())
            return std::nullopt;
        for (int y = 0; y < rows; ++y)
            std::memcpy(town->scanLine(first + y), converted.constScanLine(y), std::size_t(picture.width()) * 4);
    }
    return town;
}

// Pictures in formats other than BMP and PNG. Qt's readers refuse anything over the allocation
// limit (128 MB by default), so the limit is raised to what this picture needs once its size is
// known to be a town size. A reader that decodes into the image it is given (JPEG does) writes
// straight into the town image; the others' pictures are copied into one.
TownReadResult readWithQt(QIODevice& device)
{
    if (!device.seek(0))
        return failure(QStringLiteral("The file cannot be read."));
    QImageReader reader(&device);
    const QSize size = reader.size();
    qint64 needMiB = 0;
    QImage image;
    if (size.isValid()) {
        if (!isValidTownSize(size.width(), size.height()))
            return failure(QStringLiteral("The picture is %1 x %2 pixels; a town can be at most %3 x %3.")
                               .arg(size.width()).arg(size.height()).arg(kMaxTownSide));
        // Room for decoders that work at 16 bits per channel.
        needMiB = qint64(size.width()) * size.height() * 8 / (qint64(1) << 20) + 1;
        if (reader.imageFormat() == QImage::Format_RGB32) {
            if (std::optional<QImage> town = allocateTownImage(size.width(), size.height()))
                image = std::move(*town);
        }
    }
    const uchar* mapped = image.constBits();
    bool read = false;
    {
        const AllocationLimitRaise raise(int(std::min<qint64>(needMiB, INT_MAX)));
        read = reader.read(&image);
    }
    if (!read || image.isNull())
        return failure(QStringLiteral("The file cannot be read as a picture: %1").arg(reader.errorString()));
    if (!isValidTownSize(image.width(), image.height()))
        return failure(QStringLiteral("The picture is %1 x %2 pixels; a town can be at most %3 x %3.")
                           .arg(image.width()).arg(image.height()).arg(kMaxTownSide));
    // The reader made a picture of its own (another format, or no town image was offered).
    if (image.constBits() != mapped || image.format() != QImage::Format_RGB32) {
        std::optional<QImage> town = copyIntoTownImage(image);
        if (!town)
            return failure(QStringLiteral("There is not enough memory to read the picture."));
        image = std::move(*town);
    }
    // Converting from 16 bits per channel can leave the old alpha in RGB32's spare byte.
    makeOpaque(image);
    return {std::move(image), {}};
}

TownReadResult read(QIODevice& device)
{
    // Our decoders first, each recognising its own format; Qt's readers take everything else.
    using Decoder = bmp::DecodeResult (*)(QIODevice&, qint64);
    for (const Decoder decode : {Decoder(&bmp::decodeBmp), Decoder(&png::decodePng)}) {
        bmp::DecodeResult decoded = decode(device, bmp::kMaxTownPixels);
        if (decoded.outcome == bmp::Outcome::Decoded)
            return {std::move(decoded.image), {}};
        if (decoded.outcome == bmp::Outcome::Refused)
            return failure(decoded.error);
    }
    return readWithQt(device);
}

} // namespace

TownReadResult readTownImage(QIODevice& device)
{
    try {
        return read(device);
    } catch (const std::bad_alloc&) {
        return failure(QStringLiteral("There is not enough memory to read the picture."));
    }
}

TownReadResult readTownFile(const QString& path)
{
    // A pipe or device named like a picture would block or never end: only regular files open.
    if (!QFileInfo(path).isFile())
        return failure(QStringLiteral("The file is not a regular file."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return failure(QStringLiteral("The file cannot be opened: %1").arg(file.errorString()));
    return readTownImage(file);
}

} // namespace burgolan
