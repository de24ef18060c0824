// Writing a town file: every member is made in memory first, then libzip writes the archive to
// a temporary file beside the target and renames it over the target when all went well.
#include "town/town_file/ora_file.h"

#include "core/files/png/png_encoder.h"
#include "town/town_file/item_description.h"
#include "town/town_file/zip_errors.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>


#include <isa-l/crc.h>

#include <deque>

namespace burgolan {

namespace {

constexpr int kThumbnailSide = 256;

QByteArray townPng(const QImage& picture, QString& error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!png::writePng(buffer, picture, &error))
        return {};
    return bytes;
}

// Pictures with transparency (buildings, label sheets, the thumbnail) through Qt's writer.
QByteArray picturePng(const QImage& picture, QString& error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(picture)) {
        error = writer.errorString();
        return {};
    }
    return bytes;
}

// A small picture of the town for file managers: picked at four times its size (a pick reads only
// those pixels of a huge town), then smoothed down.
QImage thumbnailOf(const QImage& town)
{
    const QSize size = QSize(kThumbnailSide, kThumbnailSide).boundedTo(town.size());
    const QSize picked = (size * 4).boundedTo(town.size());
    return town.scaled(picked, Qt::KeepAspectRatio, Qt::FastTransformation)
        .scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QByteArray stackXml(QSize town)
{
    return QStringLiteral("<?xml version='1.0' encoding='UTF-8'?>\n"
                          "<image version=\"0.0.3\" w=\"%1\" h=\"%2\" xres=\"72\" yres=\"72\">\n"
                          " <stack>\n"
                          "  <layer name=\"Town\" src=\"mergedimage.png\" x=\"0\" y=\"0\" opacity=\"1.0\""
                          " visibility=\"visible\" composite-op=\"svg:src-over\"/>\n"
                          " </stack>\n"
                          "</image>\n")
        .arg(town.width())
        .arg(town.height())
        .toUtf8();
}

// The archive being written; discarded (the target untouched) unless closed.
class ZipWriter {
public:
    ZipWriter(const QString& fileName, QString& error)
    {
        int code = 0;
        zip_ = zip_open(QFile::encodeName(fileName).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        if (!zip_)
            error = zipOpenError(code);
    }
    ~ZipWriter()
    {
        if (zip_)
            zip_discard(zip_);
    }
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    bool isOpen() const { return zip_ != nullptr; }

    // Adds `bytes`, which the writer keeps until the archive is closed. PNG members are stored:
    // they are compressed already. Text is packed fast: the description of a town of many
    // items is megabytes of it.
    bool add(const QString& name, QByteArray bytes, bool store, QString& error)
    {
        kept_.push_back(std::move(bytes));
        const QByteArray& data = kept_.back();
        zip_source_t* source = zip_source_buffer(zip_, data.constData(), zip_uint64_t(data.size()), 0);
        const zip_int64_t index =
            source ? zip_file_add(zip_, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (source)
                zip_source_free(source);
            return fail(error);
        }
        if (zip_set_file_compression(zip_, zip_uint64_t(index), store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, store ? 0 : 1) != 0)
            return fail(error);
        return true;
    }

    bool close(QString& error)
    {
        if (zip_close(zip_) != 0)
            return fail(error);
        zip_ = nullptr;
        return true;
    }

private:
    bool fail(QString& error)
    {
        error = QString::fromLocal8Bit(zip_strerror(zip_));
        return false;
    }

    zip_t* zip_ = nullptr;
    std::deque<QByteArray> kept_; // never moves what zip_source_buffer points at
};

} // namespace

bool writeOraFile(const QString& fileName, const QImage& town, const TownItems& items, QString& error)
{
    QString why;
    const QByteArray merged = townPng(town, why);
    if (merged.isEmpty()) {
        error = QStringLiteral("The town picture could not be written: %1").arg(why);
        return false;
    }
    TownDescription description{town.size(), items.base().colour(), {}, {}, {}};
    // The archive lists each member's CRC-32 too: another program's edit of the picture shows
    // there without reading it.
    description.mergedCrc = quint32(crc32_gzip_refl(0, reinterpret_cast<const unsigned char*>(merged.constData()),
                                                    std::uint64_t(merged.size())));
    description.pixelsCrc = townPixelsCrc(town);

    QByteArray base;
    if (!items.base().colour()) {
        // The town with the base put back where items drew over it.
        QImage picture = town.copy();
        if (picture.isNull()) {
            error = QStringLiteral("There is not enough memory to write the town's base.");
            return false;
        }
        items.base().restore(picture, picture.rect());
        base = townPng(picture, why);
        if (base.isEmpty()) {
            error = QStringLiteral("The town's base could not be written: %1").arg(why);
            return false;
        }
    }
    const QImage thumbnail = thumbnailOf(town);
    const EncodedDescription encoded = encodeDescription(description, items.ordered());

    ZipWriter zip(fileName, why);
    const auto failed = [&] {
        error = QStringLiteral("The town could not be saved to %1: %2").arg(fileName, why);
        return false;
    };
    if (!zip.isOpen())
        return failed();
    // The mime type comes first and stored, where programs look for it.
    if (!zip.add(QStringLiteral("mimetype"), QByteArray(kOraMimeType), true, why)
        || !zip.add(QStringLiteral("stack.xml"), stackXml(town.size()), false, why)
        || !zip.add(QStringLiteral("mergedimage.png"), merged, true, why)
        || !zip.add(QStringLiteral("Thumbnails/thumbnail.png"), picturePng(thumbnail, why), true, why)
        || !zip.add(QStringLiteral("burgolan/items.json"), encoded.json, false, why))
        return failed();
    if (!base.isEmpty() && !zip.add(QLatin1String(kBasePictureMember), base, true, why))
        return failed();
    for (const PictureMember& member : encoded.pictures) {
        QByteArray png = picturePng(member.picture, why);
        if (png.isEmpty() || !zip.add(member.name, std::move(png), true, why))
            return failed();
    }
    if (!zip.close(why))
        return failed();
    return true;
}

} // namespace burgolan
