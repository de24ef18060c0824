#include "town/files/picture_reader.h"

#include "core/files/allocation_limit.h"
#include "core/files/bmp/bmp_decoder.h"
#include "core/files/convert_here.h"
#include "town/files/file_to_read.h"
#include "town/files/town_reader.h"

#include <QFile>
#include <QImageReader>

#include <new>

namespace burgolan {

namespace {

PictureReadResult refused(const QString& why)
{
    return {std::nullopt, why};
}

// Whether the picture's header leaves room for transparency: a format with alpha, or a palette
// (whose colours may be clear), or a header Qt cannot tell.
bool mayHaveAlpha(QIODevice& device)
{
    QImageReader reader(&device);
    // JPEG never has alpha (and Qt 6.4's JPEG reader may answer for a header it never read).
    if (reader.format() == "jpeg")
        return false;
    if (!reader.size().isValid())
        return true;
    const QImage::Format format = reader.imageFormat();
    if (format == QImage::Format_Invalid || format == QImage::Format_Indexed8 || format == QImage::Format_Mono
        || format == QImage::Format_MonoLSB)
        return true;
    return QImage::toPixelFormat(format).alphaUsage() == QPixelFormat::UsesAlpha;
}

// The picture of `size` read by Qt with its transparency, premultiplied; null when Qt cannot read
// it (`error` says why) or there is no memory for it.
QImage readWithAlpha(QIODevice& device, QSize size, QString& error)
{
    if (!device.seek(0)) {
        error = QStringLiteral("The file cannot be read.");
        return {};
    }
    QImageReader reader(&device);
    // Upright, as the town reader turns the picture `size` comes from.
    reader.setAutoTransform(true);
    QImage picture;
    {
        // Room for readers that decode at 16 bits a channel; the size is checked already.
        const AllocationLimit limit(qint64(size.width()) * size.height() * 8);
        picture = reader.read();
    }
    if (picture.isNull() || picture.size() != size) {
        error = QStringLiteral("The file cannot be read as a picture: %1").arg(reader.errorString());
        return {};
    }
    if (!picture.hasAlphaChannel())
        return picture;
    QImage premultiplied = convertHere(picture, QImage::Format_ARGB32_Premultiplied);
    if (premultiplied.isNull())
        error = bmp::noMemoryToRead();
    return premultiplied;
}

PictureReadResult readPicture(const QString& path)
{
    QFile file(path);
    if (const std::optional<QString> refusal = openForReading(file))
        return refused(*refusal);
    if (isZipArchive(file))
        return refused(QStringLiteral("The file is a Burgolan town, not a picture: File > Open Town opens it."));
    const bool alpha = mayHaveAlpha(file);
    // The town's reader first: it checks what the file claims before anything is allocated, and
    // refuses a damaged or cut-off file with its reason.
    TownReadResult town = readTownImage(file);
    if (!town.ok())
        return refused(town.error);
    if (!alpha)
        return {std::move(town.image), {}};
    QString error;
    QImage withAlpha = readWithAlpha(file, town.image->size(), error);
    if (withAlpha.isNull())
        return refused(error);
    // A picture that turned out to have no transparency keeps the pixels a town opens with.
    if (!withAlpha.hasAlphaChannel())
        return {std::move(town.image), {}};
    return {std::move(withAlpha), {}};
}

} // namespace

PictureReadResult readPictureFile(const QString& path)
{
    try {
        return readPicture(path);
    } catch (const std::bad_alloc&) {
        return refused(bmp::noMemoryToRead());
    }
}

} // namespace burgolan
