// Reading a town file. Every member's declared sizes are checked against the archive and what
// such a member can honestly hold before anything is allocated for it; libzip checks each
// member's CRC as it is read to its end.
#include "town/town_file/ora_file.h"

#include "core/files/bmp/town_image.h"
#include "core/files/picture_claims.h"
#include "core/files/png/png_decoder.h"
#include "core/files/row_hashes.h"
#include "town/town_file/item_description.h"
#include "town/town_file/zip_errors.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <future>


namespace burgolan {

namespace {

constexpr qint64 kMaxDescriptionBytes = qint64(256) << 20;
// A stored 32767 x 32767 RGB PNG and its chunks.
constexpr qint64 kMaxPictureMemberBytes = qint64(4) << 30;
constexpr int kMaxMemberPictureSide = 32767;

class ZipReader {
public:
    ZipReader(const QString& fileName, QString& error) : fileBytes_(QFileInfo(fileName).size())
    {
        int code = 0;
        zip_ = zip_open(QFile::encodeName(fileName).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
        if (!zip_)
            error = zipOpenError(code);
    }
    ~ZipReader()
    {
        if (zip_)
            zip_discard(zip_);
    }
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    bool isOpen() const { return zip_ != nullptr; }

    bool has(const QString& name) const { return zip_name_locate(zip_, name.toUtf8().constData(), 0) >= 0; }

    // The member's CRC-32 as the archive lists it; nullopt when it has no such member.
    std::optional<quint32> crc(const QString& name) const
    {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat(zip_, name.toUtf8().constData(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_CRC))
            return std::nullopt;
        return quint32(stat.crc);
    }

    // The member's bytes, at most `largest`; a member that is missing, claims more than it may or
    // is damaged is refused with the reason.
    std::optional<QByteArray> read(const QString& name, qint64 largest, QString& error) const
    {
        const zip_int64_t index = zip_name_locate(zip_, name.toUtf8().constData(), 0);
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (index < 0 || zip_stat_index(zip_, zip_uint64_t(index), 0, &stat) != 0) {
            error = QStringLiteral("it has no member %1").arg(name);
            return std::nullopt;
        }
        const bool known = (stat.valid & ZIP_STAT_SIZE) && (stat.valid & ZIP_STAT_COMP_SIZE);
        // Deflate packs at most 1032 bytes into one: more is a lie, however the member is packed.
        if (!known || stat.size > zip_uint64_t(largest) || stat.comp_size > zip_uint64_t(fileBytes_)
            || stat.size > stat.comp_size * zip_uint64_t(png::kMaxDeflateRatio) + 64) {
            error = QStringLiteral("its member %1 claims a size it cannot have").arg(name);
            return std::nullopt;
        }
        zip_file_t* file = zip_fopen_index(zip_, zip_uint64_t(index), 0);
        if (!file) {
            error = QStringLiteral("its member %1 cannot be read: %2").arg(name, QString::fromLocal8Bit(zip_strerror(zip_)));
            return std::nullopt;
        }
        QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
        const zip_int64_t got = zip_fread(file, bytes.data(), stat.size);
        char past;
        const bool whole = got == zip_int64_t(stat.size) && zip_fread(file, &past, 1) == 0;
        const QString why = QString::fromLocal8Bit(zip_error_strerror(zip_file_get_error(file)));
        zip_fclose(file);
        if (!whole) {
            error = QStringLiteral("its member %1 is damaged (%2)").arg(name, why);
            return std::nullopt;
        }
        return bytes;
    }

private:
    zip_t* zip_ = nullptr;
    qint64 fileBytes_ = 0;
};

// A town-sized picture (the merged picture, the base), opaque.
std::optional<QImage> decodeTownPicture(QByteArray& bytes, const QString& name, QString& error)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    png::DecodeResult decoded = png::decodePng(buffer);
    if (!decoded.image) {
        error = QStringLiteral("its member %1 is not a picture it can open: %2").arg(name, decoded.error);
        return std::nullopt;
    }
    return std::move(*decoded.image);
}

std::optional<QImage> readTownPicture(const ZipReader& zip, const QString& name, QString& error)
{
    std::optional<QByteArray> bytes = zip.read(name, kMaxPictureMemberBytes, error);
    if (!bytes)
        return std::nullopt;
    return decodeTownPicture(*bytes, name, error);
}

// The merged picture alone, its items dropped for the reason `notice`.
OpenedOra flatTown(QImage merged, const QString& notice)
{
    OpenedOra opened{std::move(merged), {}, notice};
    opened.items.reset(opened.town.size(), std::nullopt);
    opened.basePixels = pixelsXxh3(opened.town);
    opened.baseMember = QStringLiteral("mergedimage.png");
    return opened;
}

// A building's picture or a label's sheet, with its transparency.
QImage readMemberPicture(const ZipReader& zip, const QString& name, QString& error)
{
    std::optional<QByteArray> bytes = zip.read(name, kMaxPictureMemberBytes, error);
    if (!bytes)
        return {};
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxMemberPictureSide || size.height() > kMaxMemberPictureSide) {
        error = QStringLiteral("its member %1 is not a picture of a usable size").arg(name);
        return {};
    }
    if (const auto refusal = claimRefusal(size, qint64(size.width()) * size.height() * 4, bytes->size(),
                                          png::kMaxDeflateRatio)) {
        error = QStringLiteral("its member %1: %2").arg(name, *refusal);
        return {};
    }
    reader.setAllocationLimit(0);
    QImage picture = reader.read();
    if (picture.isNull())
        error = QStringLiteral("its member %1 is not a picture it can open: %2").arg(name, reader.errorString());
    return picture;
}

std::optional<OpenedOra> readOra(const ZipReader& zip, QString& error)
{
    std::optional<QByteArray> mime = zip.read(QStringLiteral("mimetype"), 64, error);
    if (!mime)
        return std::nullopt;
    if (*mime != kOraMimeType) {
        error = QStringLiteral("it is not an OpenRaster file");
        return std::nullopt;
    }
    std::optional<QByteArray> json = zip.read(QStringLiteral("burgolan/items.json"), kMaxDescriptionBytes, error);
    if (!json)
        return std::nullopt;
    std::optional<TownDescription> description = decodeDescription(*json, error);
    if (!description)
        return std::nullopt;
    json.reset();

    // The merged picture is what the user saw: the items open only when they draw it again. A
    // file of this version names it by the CRC-32 the archive lists for it, so it is read only
    // when the items cannot be used; an older file names it by the SHA-1 of its bytes, worked
    // out while the items are drawn.
    const QString mergedName = QStringLiteral("mergedimage.png");
    std::optional<QByteArray> mergedBytes;
    const auto readMerged = [&] {
        if (!mergedBytes)
            mergedBytes = zip.read(mergedName, kMaxPictureMemberBytes, error);
        return mergedBytes.has_value();
    };
    std::future<bool> untouched;
    if (description->mergedCrc) {
        std::promise<bool> listed;
        untouched = listed.get_future();
        listed.set_value(zip.has(mergedName) && zip.crc(mergedName) == description->mergedCrc);
    } else {
        if (!readMerged())
            return std::nullopt;
        untouched = std::async(std::launch::async, [&] {
            return QCryptographicHash::hash(*mergedBytes, QCryptographicHash::Sha1).toHex()
                   == description->mergedSha1.toLatin1();
        });
    }
    // The saved picture alone, its items dropped for `notice`.
    const auto merged = [&](const QString& notice) -> std::optional<OpenedOra> {
        if (!readMerged())
            return std::nullopt;
        std::optional<QImage> picture = decodeTownPicture(*mergedBytes, mergedName, error);
        if (!picture)
            return std::nullopt;
        return flatTown(std::move(*picture), notice);
    };
    const QString retouched = QStringLiteral("The items were dropped because the picture was changed by another program.");
    const QString redrawn = QStringLiteral("The items were dropped because they no longer draw the saved picture.");

    OpenedOra opened;
    if (description->baseColour) {
        std::optional<QImage> town =
            createTownImage(description->town.width(), description->town.height(), *description->baseColour);
        if (!town) {
            error = QStringLiteral("there is not enough memory for a town of %1 x %2 pixels")
                        .arg(description->town.width())
                        .arg(description->town.height());
            return std::nullopt;
        }
        opened.town = std::move(*town);
    } else {
        std::optional<QImage> base = readTownPicture(zip, QLatin1String(kBasePictureMember), error);
        if (!base)
            return std::nullopt;
        if (base->size() != description->town) {
            error = QStringLiteral("its base picture is not the town's size");
            return std::nullopt;
        }
        opened.town = std::move(*base);
        opened.basePixels = pixelsXxh3(opened.town);
        opened.baseMember = QLatin1String(kBasePictureMember);
    }

    const auto load = [&zip](const QString& name, QString& why) { return readMemberPicture(zip, name, why); };
    if (!attachPictures(*description, load, error))
        return std::nullopt;
    opened.items.reset(opened.town.size(), description->baseColour);
    if (!opened.items.addAll(opened.town, std::move(description->items))) {
        error = QStringLiteral("there is not enough memory to keep the town's base under its items");
        return std::nullopt;
    }
    if (!untouched.get()) {
        opened = {};
        return merged(retouched);
    }
    // The pixels' hash tells whether the items draw the saved picture again; a file without one
    // is compared with its picture.
    if (description->pixelsXxh3 || description->pixelsCrc) {
        if (description->pixelsXxh3 ? pixelsXxh3(opened.town) == *description->pixelsXxh3
                                    : townPixelsCrc(opened.town) == *description->pixelsCrc)
            return opened;
        opened = {};
        return merged(redrawn);
    }
    if (!readMerged())
        return std::nullopt;
    std::optional<QImage> saved = decodeTownPicture(*mergedBytes, mergedName, error);
    if (!saved)
        return std::nullopt;
    if (opened.town != *saved)
        return flatTown(std::move(*saved), redrawn);
    return opened;
}

} // namespace

std::optional<OpenedOra> readOraFile(const QString& fileName, QString& error)
{
    QString why;
    ZipReader zip(fileName, why);
    std::optional<OpenedOra> opened;
    if (zip.isOpen())
        opened = readOra(zip, why);
    if (!opened)
        error = QStringLiteral("%1 cannot be opened as a Burgolan town: %2.").arg(QFileInfo(fileName).fileName(), why);
    return opened;
}

} // namespace burgolan
