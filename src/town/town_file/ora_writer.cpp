// Writing a town file. The archive goes through the atomic save (a temporary file beside the
// target, flushed to disk and renamed over it at the end), and the big pictures stream into it
// as the PNG writer makes them, so that no member is held whole in memory.
#include "town/town_file/ora_file.h"

#include "core/files/bmp/save_file.h"
#include "core/files/png/png_encoder.h"
#include "core/files/png/png_picture_writer.h"
#include "core/files/row_hashes.h"
#include "town/town_file/item_description.h"
#include "town/town_file/ora_stack.h"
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

// The resolution both ways, in pixels per metre, as the PNGs' pHYs chunk gives it.
constexpr int kPixelsPerMetre = int(kOraPixelsPerInch / 0.0254 + 0.5);

// The one layer of a town of one plain layer: the merged picture itself.
QByteArray mergedStackXml(QSize town)
{
    return stackXml({town, {StackLayer{firstLayerName(), QStringLiteral("mergedimage.png"), {}, 1.0, true, {}}}},
                    kOraPixelsPerInch);
}

// A layer's picture for other programs: its items alone on a clear picture cropped to them.
struct LayerPicture {
    QString member;
    QPoint offset;
    QByteArray png;
};

std::optional<std::vector<LayerPicture>> layerPictures(const TownItems& items, QString& error)
{
    std::vector<LayerPicture> pictures;
    const std::vector<TownLayer> layers = items.layers();
    for (std::size_t k = 0; k < layers.size(); ++k) {
        const QRect bounds = items.layerBounds(layers[k].id);
        // An empty layer is a single clear pixel: the format gives every layer a picture.
        QImage picture(bounds.isEmpty() ? QSize(1, 1) : bounds.size(), QImage::Format_ARGB32_Premultiplied);
        if (picture.isNull()) {
            error = QStringLiteral("There is not enough memory to write the layer %1.").arg(layers[k].look.name);
            return std::nullopt;
        }
        picture.fill(Qt::transparent);
        if (!bounds.isEmpty())
            items.drawLayerAlone(layers[k].id, picture, bounds.topLeft());
        LayerPicture layer{QStringLiteral("data/layer-%1.png").arg(k), bounds.isEmpty() ? QPoint() : bounds.topLeft(), {}};
        QString why;
        layer.png = png::encodePicturePng(picture, kPixelsPerMetre, &why);
        if (layer.png.isEmpty()) {
            error = QStringLiteral("The layer %1 could not be written: %2").arg(layers[k].look.name, why);
            return std::nullopt;
        }
        pictures.push_back(std::move(layer));
    }
    return pictures;
}

// The town's layers over its base, top first as the format lists them.
QByteArray layeredStackXml(QSize town, const TownItems& items, const std::vector<LayerPicture>& pictures,
                           const QString& baseMember)
{
    LayerStack stack{town, {}};
    const std::vector<TownLayer> layers = items.layers();
    for (std::size_t k = layers.size(); k-- > 0;) {
        const LayerLook& look = layers[k].look;
        stack.layers.push_back({look.name, pictures[k].member, pictures[k].offset, look.opacity / double(kFullOpacity),
                                look.visible, {}});
    }
    stack.layers.push_back({QStringLiteral("Base"), baseMember, {}, 1.0, true, {}});
    return stackXml(stack, kOraPixelsPerInch);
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
    // A town of the one layer it starts with shows as its merged picture alone, as before layers.
    const bool layered = items.layers() != std::vector<TownLayer>{TownLayer{kFirstLayer, LayerLook{firstLayerName()}}};
    std::vector<LayerPicture> layerPngs;
    if (layered) {
        std::optional<std::vector<LayerPicture>> made = layerPictures(items, error);
        if (!made)
            return false;
        layerPngs = std::move(*made);
    }

    // The PNG writer's threads hash the rows as they read them.
    RowHashes rows(town.height());
    const png::RowSeen hashRow = [&rows, width = town.width()](int y, const QRgb* row) { rows.hashRow(y, row, width); };
    StreamedMember merged([&](QIODevice& into, QString& reason) {
        return png::writePng(into, town, png::defaultCompression(), &reason, hashRow);
    });
    // A picture base is kept only where items drew over it: the rest is the town itself. A base
    // of one colour is written only as the bottom layer of a layered town, for other programs.
    StreamedMember base([&](QIODevice& into, QString& reason) {
        QImage picture = items.base().colour() ? QImage(town.size(), QImage::Format_RGB32) : town.copy();
        if (picture.isNull()) {
            reason = QStringLiteral("There is not enough memory to write the town's base.");
            return false;
        }
        if (items.base().colour())
            picture.fill(*items.base().colour());
        else
            items.base().restore(picture, picture.rect());
        return png::writePng(into, picture, &reason);
    });
    const QString baseMember = items.base().colour() ? QStringLiteral("data/base.png") : QLatin1String(kBasePictureMember);
    // Made last: it names the merged picture by the CRC-32 its writing gave.
    DeferredMember description(
        [&]() -> std::optional<QByteArray> {
            TownDescription described{town.size(), items.base().colour(), {}, {}, {}};
            described.mergedCrc = merged.crc();
            described.pixelsXxh3 = rows.value();
            described.ids = items.ids();
            // A town of the one layer it starts with is written as before layers.
            if (layered) {
                described.layers = items.layers();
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
    const QByteArray stack = layered ? layeredStackXml(town.size(), items, layerPngs, baseMember) : mergedStackXml(town.size());
    // The mime type comes first and stored, where programs look for it.
    bool added = addBytes(zip, QStringLiteral("mimetype"), mimeType, true)
                 && addBytes(zip, QStringLiteral("stack.xml"), stack, false)
                 && addSource(zip, QStringLiteral("mergedimage.png"), merged.source(zip), ZIP_CM_STORE)
                 && addBytes(zip, QStringLiteral("Thumbnails/thumbnail.png"), thumbnail, true);
    if (added && (!items.base().colour() || layered))
        added = addSource(zip, baseMember, base.source(zip), ZIP_CM_STORE);
    for (std::size_t k = 0; added && k < layerPngs.size(); ++k)
        added = addBytes(zip, layerPngs[k].member, layerPngs[k].png, true);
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
