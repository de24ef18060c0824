// Writing a town file. The archive goes through the atomic save (a temporary file beside the
// target, flushed to disk and renamed over it at the end), and the big pictures stream into it
// as the PNG writer makes them, so that no member is held whole in memory.
#include "town/town_file/ora_file.h"

#include "core/files/bmp/save_file.h"
#include "core/files/png/png_encoder.h"
#include "core/files/png/png_picture_writer.h"
#include "core/files/row_hashes.h"
#include "town/town_file/item_description.h"
#include "town/town_file/zip_sources.h"

#include <future>
#include <system_error>

namespace burgolan {

namespace {

constexpr int kThumbnailSide = 256;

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

// Adds a member from `source` (libzip's once added), packed by `method` (ZIP_CM_DEFAULT: as
// the source says).
bool addSource(zip_t* zip, const QString& name, zip_source_t* source, zip_int32_t method)
{
    const zip_int64_t index = source ? zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
        if (source)
            zip_source_free(source);
        return false;
    }
    return method == ZIP_CM_DEFAULT
           || zip_set_file_compression(zip, zip_uint64_t(index), method, method == ZIP_CM_DEFLATE ? 1 : 0) == 0;
}

// `bytes` must outlive the archive. PNG members are stored: they are compressed already.
bool addBytes(zip_t* zip, const QString& name, const QByteArray& bytes, bool store)
{
    return addSource(zip, name, zip_source_buffer(zip, bytes.constData(), zip_uint64_t(bytes.size()), 0),
                     store ? ZIP_CM_STORE : ZIP_CM_DEFLATE);
}

// Work started on a thread of its own where one can be had, or done when first asked for.
template <class Work>
auto beside(Work work)
{
    try {
        return std::async(std::launch::async, std::move(work)).share();
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, std::move(work)).share();
    }
}

// The PNGs of `members`, or the reason one could not be made.
std::optional<std::vector<QByteArray>> picturePngs(const std::vector<PictureMember>& members, QString& error)
{
    std::vector<QByteArray> pngs;
    pngs.reserve(members.size());
    QString why;
    for (const PictureMember& member : members) {
        pngs.push_back(png::encodePicturePng(member.picture, &why));
        if (pngs.back().isEmpty()) {
            error = QStringLiteral("The picture %1 could not be written: %2").arg(member.name, why);
            return std::nullopt;
        }
    }
    return pngs;
}

bool writeOra(QIODevice& device, const QImage& town, const TownItems& items, QString& error)
{
    const std::vector<const TownItem*> ordered = items.ordered();
    const ItemPictures pictures = nameItemPictures(ordered);
    // The small members on two cores before the merged picture takes both.
    auto listed = beside([&] { return encodeItemsJson(ordered, pictures); });
    QString why;
    const QByteArray thumbnail = png::encodePicturePng(thumbnailOf(town), &why);
    if (thumbnail.isEmpty()) {
        error = QStringLiteral("The thumbnail could not be written: %1").arg(why);
        return false;
    }
    const std::optional<std::vector<QByteArray>> pngs = picturePngs(pictures.members, error);
    if (!pngs)
        return false;
    const QByteArray itemsJson = listed.get();

    // The PNG writer's threads hash the rows as they read them.
    RowHashes rows(town.height());
    const png::RowSeen hashRow = [&rows, width = town.width()](int y, const QRgb* row) { rows.hashRow(y, row, width); };
    StreamedMember merged([&](QIODevice& into, QString& reason) {
        return png::writePng(into, town, png::defaultCompression(), &reason, hashRow);
    });
    // A picture base is kept only where items drew over it: the rest is the town itself.
    StreamedMember base([&](QIODevice& into, QString& reason) {
        QImage picture = town.copy();
        if (picture.isNull()) {
            reason = QStringLiteral("There is not enough memory to write the town's base.");
            return false;
        }
        items.base().restore(picture, picture.rect());
        return png::writePng(into, picture, &reason);
    });
    // Made last: it names the merged picture by the CRC-32 its writing gave.
    DeferredMember description(
        [&]() -> std::optional<QByteArray> {
            TownDescription described{town.size(), items.base().colour(), {}, {}, {}};
            described.mergedCrc = merged.crc();
            described.pixelsXxh3 = rows.value();
            described.ids = items.ids();
            // A town of the one layer it starts with is written as before layers.
            const std::vector<TownLayer> layers = items.layers();
            if (layers != std::vector<TownLayer>{TownLayer{kFirstLayer, LayerLook{firstLayerName()}}}) {
                described.layers = layers;
                for (const ItemId id : described.ids)
                    described.itemLayers.push_back(items.layerOf(id));
            }
            return encodeTown(described, itemsJson);
        },
        DeferredMember::Packing::Deflate);

    ZipOnDevice archive(device, why);
    zip_t* zip = archive.zip();
    if (!zip) {
        error = why;
        return false;
    }
    const QByteArray mimeType(kOraMimeType);
    const QByteArray stack = stackXml(town.size());
    // The mime type comes first and stored, where programs look for it.
    bool added = addBytes(zip, QStringLiteral("mimetype"), mimeType, true)
                 && addBytes(zip, QStringLiteral("stack.xml"), stack, false)
                 && addSource(zip, QStringLiteral("mergedimage.png"), merged.source(zip), ZIP_CM_STORE)
                 && addBytes(zip, QStringLiteral("Thumbnails/thumbnail.png"), thumbnail, true);
    if (added && !items.base().colour())
        added = addSource(zip, QLatin1String(kBasePictureMember), base.source(zip), ZIP_CM_STORE);
    for (std::size_t k = 0; added && k < pngs->size(); ++k)
        added = addBytes(zip, pictures.members[k].name, (*pngs)[k], true);
    added = added && addSource(zip, QStringLiteral("burgolan/items.json"), description.source(zip), ZIP_CM_DEFAULT);
    if (!added) {
        error = archive.reason();
        return false;
    }
    if (archive.close(why))
        return true;
    // A picture that could not be made says why better than the archive it did not reach.
    error = !merged.error().isEmpty() ? merged.error() : !base.error().isEmpty() ? base.error() : why;
    return false;
}

} // namespace

bool writeOraFile(const QString& fileName, const QImage& town, const TownItems& items, QString& error)
{
    QString why;
    const auto fill = [&](QIODevice& device, QString* reason) { return writeOra(device, town, items, *reason); };
    if (saveFileAtomically(fileName, fill, &why))
        return true;
    error = QStringLiteral("The town could not be saved to %1: %2").arg(fileName, why);
    return false;
}

} // namespace burgolan
