// Reading a town file. Every member's declared sizes are checked against the archive and what
// such a member can honestly hold before anything is allocated for it; libzip checks each
// member's CRC as it is read to its end.
#include "town/town_file/ora_file.h"

#include "core/files/bmp/town_image.h"
#include "core/files/picture_claims.h"
#include "core/files/png/png_decoder.h"
#include "core/files/read_watch.h"
#include "core/files/row_hashes.h"
#include "core/files/watched_device.h"
#include "town/items/drawing_work.h"
#include "town/town_file/item_description.h"
#include "town/town_file/ora_stack.h"
#include "town/town_file/picture_budget.h"
#include "town/town_file/zip_errors.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cmath>

#include <future>
#include <system_error>


namespace burgolan {

namespace {

// The described items drawn into the opened town: with the ids and layers the file gives them,
// or 1, 2, ... on one layer where it gives none.
bool addDescribedItems(OpenedOra& opened, TownDescription& description, const TownItems::CarryOn& carryOn)
{
    std::vector<TownItem>& items = description.items;
    if (description.ids.empty() && description.layers.empty())
        return opened.items.addAll(opened.town, std::move(items), carryOn);
    std::vector<TownItems::Listed> listed;
    listed.reserve(items.size());
    for (std::size_t k = 0; k < items.size(); ++k)
        listed.push_back({description.ids.empty() ? ItemId(k + 1) : description.ids[k],
                          description.itemLayers.empty() ? kFirstLayer : description.itemLayers[k], std::move(items[k])});
    std::vector<TownLayer> layers = description.layers;
    if (layers.empty())
        layers.push_back({kFirstLayer, LayerLook{firstLayerName()}});
    return opened.items.addAll(opened.town, std::move(layers), std::move(listed), carryOn);
}

constexpr qint64 kMaxDescriptionBytes = qint64(256) << 20;
// Parsed, the description may take this much memory and this much more for each byte it is
// packed into: an honest one packs 3 to 10 times and takes 15 to 40 times its text, a hostile
// one packs its 1032 times.
constexpr qint64 kParsedDescriptionBytes = qint64(256) << 20;
constexpr qint64 kParsedBytesPerPackedByte = 256;
// A stored 32767 x 32767 RGB PNG and its chunks.
constexpr qint64 kMaxPictureMemberBytes = qint64(4) << 30;
constexpr int kMaxMemberPictureSide = 32767;
// Members are read this much at a time, so that Cancel is heard.
constexpr qint64 kReadPieceBytes = qint64(8) << 20;

class ZipReader {
public:
    ZipReader(const QString& fileName, QString& error, ReadWatch* watch)
        : fileBytes_(QFileInfo(fileName).size()), watch_(watch)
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
    qint64 fileBytes() const { return fileBytes_; }
    bool cancelled() const { return watch_ && watch_->cancelled(); }

    // The member's size as packed in the archive; 0 when it has no such member.
    qint64 packedSize(const QString& name) const
    {
        const std::optional<zip_stat_t> stat = listed(name, ZIP_STAT_COMP_SIZE);
        return stat ? qint64(stat->comp_size) : 0;
    }

    bool has(const QString& name) const { return zip_name_locate(zip_, name.toUtf8().constData(), 0) >= 0; }

    // The member's CRC-32 as the archive lists it; nullopt when it has no such member.
    std::optional<quint32> crc(const QString& name) const
    {
        const std::optional<zip_stat_t> stat = listed(name, ZIP_STAT_CRC);
        return stat ? std::optional<quint32>(quint32(stat->crc)) : std::nullopt;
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
        // Piece by piece, telling the watch of the packed bytes each piece took.
        qint64 got = 0;
        qint64 counted = 0;
        while (got < qint64(stat.size) && !cancelled()) {
            const zip_int64_t piece = zip_fread(file, bytes.data() + got, zip_uint64_t(std::min(kReadPieceBytes, qint64(stat.size) - got)));
            if (piece <= 0)
                break;
            got += piece;
            if (watch_) {
                const qint64 packed = qint64(double(stat.comp_size) * got / double(stat.size));
                watch_->addRead(packed - counted);
                counted = packed;
            }
        }
        char past;
        const bool whole = got == qint64(stat.size) && zip_fread(file, &past, 1) == 0;
        const QString why = QString::fromLocal8Bit(zip_error_strerror(zip_file_get_error(file)));
        zip_fclose(file);
        if (cancelled()) {
            error = cancelledReason();
            return std::nullopt;
        }
        if (!whole) {
            error = QStringLiteral("its member %1 is damaged (%2)").arg(name, why);
            return std::nullopt;
        }
        return bytes;
    }

private:
    // What the archive lists for the member, when it lists `field` for it.
    std::optional<zip_stat_t> listed(const QString& name, zip_uint64_t field) const
    {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat(zip_, name.toUtf8().constData(), 0, &stat) != 0 || !(stat.valid & field))
            return std::nullopt;
        return stat;
    }

    zip_t* zip_ = nullptr;
    qint64 fileBytes_ = 0;
    ReadWatch* watch_ = nullptr;
};

// A town-sized picture (the merged picture, the base), opaque; it stops soon after a cancel of
// `whole`.
std::optional<QImage> decodeTownPicture(QByteArray& bytes, const QString& name, QString& error, const ReadWatch* whole)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ReadWatch part(whole);
    WatchedDevice watched(buffer, part);
    png::DecodeResult decoded = png::decodePng(watched);
    if (part.cancelled()) {
        error = cancelledReason();
        return std::nullopt;
    }
    if (!decoded.image) {
        error = QStringLiteral("its member %1 is not a picture it can open: %2").arg(name, decoded.error);
        return std::nullopt;
    }
    return std::move(*decoded.image);
}

std::optional<QImage> readTownPicture(const ZipReader& zip, const QString& name, QString& error, const ReadWatch* watch)
{
    std::optional<QByteArray> bytes = zip.read(name, kMaxPictureMemberBytes, error);
    if (!bytes)
        return std::nullopt;
    return decodeTownPicture(*bytes, name, error, watch);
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

// The items' pictures of one town, within the budget of its pictures.
class MemberPictures {
public:
    MemberPictures(const ZipReader& zip, QSize town) : zip_(zip), budget_(town) {}

    // A building's picture, a label's sheet or a placed picture, with its transparency.
    QImage read(const QString& name, QString& error);

private:
    const ZipReader& zip_;
    PictureBudget budget_;
};

QImage MemberPictures::read(const QString& name, QString& error)
{
    std::optional<QByteArray> bytes = zip_.read(name, kMaxPictureMemberBytes, error);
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
    if (const std::optional<QString> refusal = budget_.admit(QStringLiteral("its member %1").arg(name), size, zip_.packedSize(name))) {
        error = *refusal;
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

// A layer's picture as a placed picture on the canvas: the part of it that lies on the canvas,
// with its transparency where it has any.
std::optional<PictureItem> layerOnCanvas(const QImage& picture, QPoint offset, QSize canvas)
{
    const QRect placed = QRect(offset, picture.size()) & QRect(QPoint(0, 0), canvas);
    if (placed.isEmpty())
        return std::nullopt;
    const QImage::Format format = picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    return PictureItem{picture.copy(placed.translated(-offset)).convertToFormat(format), placed.topLeft()};
}

// A file another program wrote (no burgolan/ description): its layers become pictures, each on a
// layer of its own, over a white canvas; without a stack, its merged picture opens flat.
std::optional<OpenedOra> readOtherOra(const ZipReader& zip, QString& error, ReadWatch* watch)
{
    const QString stackName = QStringLiteral("stack.xml");
    if (!zip.has(stackName)) {
        std::optional<QImage> merged = readTownPicture(zip, QStringLiteral("mergedimage.png"), error, watch);
        if (!merged)
            return std::nullopt;
        return flatTown(std::move(*merged), {});
    }
    std::optional<QByteArray> xml = zip.read(stackName, kMaxStackXmlBytes, error);
    if (!xml)
        return std::nullopt;
    std::optional<LayerStack> stack = readStackXml(*xml, error);
    if (!stack)
        return std::nullopt;
    if (stack->layers.size() > std::size_t(kMaxStackLayers)) {
        error = QStringLiteral("its stack.xml lists more than %1 layers").arg(kMaxStackLayers);
        return std::nullopt;
    }
    MemberPictures pictures(zip, stack->canvas);
    std::vector<TownLayer> layers;
    std::vector<TownLayer> layerOfItem;
    std::vector<TownItem> items;
    QStringList unknownOps;
    // The file lists them top first; the town keeps them bottom first.
    for (std::size_t k = stack->layers.size(); k-- > 0;) {
        const StackLayer& layer = stack->layers[k];
        const QImage picture = pictures.read(layer.src, error);
        if (picture.isNull())
            return std::nullopt;
        const TownLayer town{LayerId(layers.size() + 1),
                             LayerLook{layer.name, layer.visible, false, int(std::lround(layer.opacity * kFullOpacity))}};
        layers.push_back(town);
        if (std::optional<PictureItem> placed = layerOnCanvas(picture, layer.offset, stack->canvas)) {
            if (placed->picture.isNull()) {
                error = QStringLiteral("there is not enough memory for the layer %1").arg(layer.name);
                return std::nullopt;
            }
            items.push_back(std::move(*placed));
            layerOfItem.push_back(town);
        }
        if (!layer.compositeOp.isEmpty() && layer.compositeOp != u"svg:src-over" && !unknownOps.contains(layer.compositeOp))
            unknownOps << layer.compositeOp;
    }
    if (const std::optional<QString> refusal = drawingWorkRefusal(items, stack->canvas)) {
        error = *refusal;
        return std::nullopt;
    }
    if (layers.empty())
        layers.push_back({kFirstLayer, LayerLook{firstLayerName()}});
    const QRgb canvasColour = qRgb(255, 255, 255);
    std::optional<QImage> town = createTownImage(stack->canvas.width(), stack->canvas.height(), canvasColour);
    if (!town) {
        error = QStringLiteral("there is not enough memory for a town of %1 x %2 pixels")
                    .arg(stack->canvas.width())
                    .arg(stack->canvas.height());
        return std::nullopt;
    }
    OpenedOra opened;
    opened.town = std::move(*town);
    opened.items.reset(opened.town.size(), canvasColour);
    std::vector<TownItems::Listed> listed;
    listed.reserve(items.size());
    for (std::size_t k = 0; k < items.size(); ++k)
        listed.push_back({ItemId(k + 1), layerOfItem[k].id, std::move(items[k])});
    const auto carryOn = [&](std::size_t) { return !zip.cancelled(); };
    if (!opened.items.addAll(opened.town, std::move(layers), std::move(listed), carryOn)) {
        error = zip.cancelled() ? cancelledReason()
                                : QStringLiteral("there is not enough memory to keep the town's base under its layers");
        return std::nullopt;
    }
    QStringList notices{QStringLiteral("The file was not written by Burgolan: its layers were opened as pictures.")};
    if (!unknownOps.isEmpty())
        notices << QStringLiteral("Layers blended by %1 were drawn as normal layers.").arg(unknownOps.join(QStringLiteral(", ")));
    opened.notice = notices.join(QLatin1Char(' '));
    return opened;
}

std::optional<OpenedOra> readOra(const ZipReader& zip, QString& error, ReadWatch* watch)
{
    std::optional<QByteArray> mime = zip.read(QStringLiteral("mimetype"), 64, error);
    if (!mime)
        return std::nullopt;
    if (*mime != kOraMimeType) {
        error = QStringLiteral("it is not an OpenRaster file");
        return std::nullopt;
    }
    if (!zip.has(QStringLiteral("burgolan/items.json")))
        return readOtherOra(zip, error, watch);
    std::optional<QByteArray> json = zip.read(QStringLiteral("burgolan/items.json"), kMaxDescriptionBytes, error);
    if (!json)
        return std::nullopt;
    const qint64 parseBudget =
        kParsedDescriptionBytes + kParsedBytesPerPackedByte * zip.packedSize(QStringLiteral("burgolan/items.json"));
    std::optional<TownDescription> description = decodeDescription(*json, error, parseBudget);
    if (!description)
        return std::nullopt;
    json.reset();
    // The strokes' and grids' work is known already; the pictures' once their sizes are.
    if (const std::optional<QString> refusal = drawingWorkRefusal(description->items, description->town)) {
        error = *refusal;
        return std::nullopt;
    }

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
        const auto sameHash = [&] {
            return QCryptographicHash::hash(*mergedBytes, QCryptographicHash::Sha1).toHex()
                   == description->mergedSha1.toLatin1();
        };
        try {
            untouched = std::async(std::launch::async, sameHash);
        } catch (const std::system_error&) {
            untouched = std::async(std::launch::deferred, sameHash); // no thread to be had
        }
    }
    // The saved picture alone, its items dropped for `notice`.
    const auto merged = [&](const QString& notice) -> std::optional<OpenedOra> {
        if (!readMerged())
            return std::nullopt;
        std::optional<QImage> picture = decodeTownPicture(*mergedBytes, mergedName, error, watch);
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
        std::optional<QImage> base = readTownPicture(zip, QLatin1String(kBasePictureMember), error, watch);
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

    MemberPictures pictures(zip, description->town);
    const auto load = [&pictures](const QString& name, QString& why) { return pictures.read(name, why); };
    if (!attachPictures(*description, load, error))
        return std::nullopt;
    if (const std::optional<QString> refusal = drawingWorkRefusal(description->items, description->town)) {
        error = *refusal;
        return std::nullopt;
    }
    opened.items.reset(opened.town.size(), description->baseColour);
    // The drawing takes the second half of the progress, item by item.
    const std::size_t count = description->items.size();
    const qint64 drawingShare = zip.fileBytes();
    qint64 counted = 0;
    const auto carryOn = [&](std::size_t drawn) {
        if (!watch)
            return true;
        const qint64 done = qint64(double(drawingShare) * double(drawn) / double(count));
        watch->addRead(done - counted);
        counted = done;
        return !watch->cancelled();
    };
    const bool added = addDescribedItems(opened, *description, carryOn);
    if (!added) {
        error = zip.cancelled() ? cancelledReason()
                                : QStringLiteral("there is not enough memory to keep the town's base under its items");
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
    std::optional<QImage> saved = decodeTownPicture(*mergedBytes, mergedName, error, watch);
    if (!saved)
        return std::nullopt;
    if (opened.town != *saved)
        return flatTown(std::move(*saved), redrawn);
    return opened;
}

} // namespace

std::optional<OpenedOra> readOraFile(const QString& fileName, QString& error, ReadWatch* watch)
{
    QString why;
    ZipReader zip(fileName, why, watch);
    // The members take the first half of the progress, the drawing the second.
    if (watch)
        watch->setTotal(2 * std::max<qint64>(1, zip.fileBytes()));
    std::optional<OpenedOra> opened;
    if (zip.isOpen())
        opened = readOra(zip, why, watch);
    if (watch && watch->cancelled()) {
        error = cancelledReason();
        return std::nullopt;
    }
    if (!opened) {
        // The reasons that are sentences of their own end with their own full stop.
        if (why.endsWith(QLatin1Char('.')))
            why.chop(1);
        error = QStringLiteral("%1 cannot be opened as a Burgolan town: %2.").arg(QFileInfo(fileName).fileName(), why);
    }
    return opened;
}

} // namespace burgolan
