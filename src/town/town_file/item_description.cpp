/*
 * Writes a town's description as one JSON document and reads it back with each field checked.
 * Encoding makes the items' list first and then wraps it in the town's own fields. Decoding
 * estimates the memory a parse would take, parses, and passes the top object to readDescription(),
 * whose checks throw Refusal; decodeDescription() turns that into an error message. The version
 * number decides which checksums must be present. Decoded items have no pictures until
 * attachPictures() loads them from the members named.
 */
#include "town/town_file/item_description.h"

#include "core/files/convert_here.h"
#include "town/town_file/described_fields.h"
#include "town/town_file/described_items.h"
#include "town/town_file/json_text.h"
#include "town/town_file/layer_json.h"
#include "town/town_file/parsed_json_size.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <isa-l/crc64.h>

#include <cmath>
#include <limits>
#include <unordered_set>

namespace burgolan {

namespace {

using namespace described;

constexpr char kFormatName[] = "burgolan-town-items";

QByteArray rgbName(QRgb rgb)
{
    return colourName(QColor::fromRgba(rgb));
}


// The text must have exactly `digits` characters; a shorter one is refused, not padded. Callers
// ask for 8 or 16, so the value fits 32 or 64 bits.
quint64 hexNumber(const QJsonObject& object, const char* key, int digits)
{
    const QString hex = text(object, key, digits);
    bool ok = false;
    const quint64 value = hex.size() == digits ? hex.toULongLong(&ok, 16) : 0;
    if (!ok)
        refuse(QStringLiteral("“%1” is not %2 hex digits").arg(QLatin1String(key)).arg(digits));
    return value;
}

// Ids are whole numbers below 2^53, which a JSON number holds exactly; each names one item.
std::vector<ItemId> readIds(const QJsonValue& value, std::size_t items)
{
    const QJsonArray listed = value.toArray();
    // toArray() gives an empty array for a value of another type, so the type is tested too: with
    // no items the sizes alone would match.
    if (!value.isArray() || std::size_t(listed.size()) != items)
        refuse(QStringLiteral("“ids” does not name each item once"));
    std::vector<ItemId> ids;
    ids.reserve(items);
    // Catches duplicates: insert() reports false for an id already seen.
    std::unordered_set<ItemId> seen;
    seen.reserve(items);
    for (const QJsonValue& id : listed) {
        // The default of -1 makes a value that is not a number fail the range test. The range is
        // tested before the conversion to ItemId. The bound is 2^53, because above it neighbouring
        // whole numbers merge: 2^53 + 1 would be read as 2^53.
        const double n = id.toDouble(-1);
        if (!id.isDouble() || !(n >= 1 && n < 9007199254740992.0) || n != std::floor(n) || !seen.insert(ItemId(n)).second)
            refuse(QStringLiteral("“ids” does not name each item once"));
        ids.push_back(ItemId(n));
    }
    return ids;
}

// The most layers a town file may list.
constexpr int kMostLayers = 10'000;

// The layers and which item lies on which: each layer once, each item on one of them.
void readLayers(const QJsonObject& top, std::size_t items, TownDescription& description)
{
    const QJsonValue listed = field(top, "layers");
    // Fetched along with "layers", so a file that lists layers without saying which item lies on
    // which is refused.
    const QJsonValue onLayers = field(top, "itemLayers");
    if (!listed.isArray() || listed.toArray().isEmpty() || listed.toArray().size() > kMostLayers)
        refuse(QStringLiteral("“layers” is not a list of 1 to %1 layers").arg(kMostLayers));
    std::unordered_set<LayerId> seen;
    for (const QJsonValue& value : listed.toArray()) {
        // An entry that is not an object becomes an empty one; its id then falls back to -1 and is
        // refused below.
        const QJsonObject layer = value.toObject();
        const double id = layer.value(QLatin1String("id")).toDouble(-1);
        const std::optional<LayerLook> look = readLayerLook(layer.value(QLatin1String("look")).toObject());
        if (!(id >= 1 && id < 9007199254740992.0) || id != std::floor(id) || !look || !seen.insert(LayerId(id)).second)
            refuse(QStringLiteral("a layer in “layers” cannot be read"));
        // The file's order is kept, as it is the stacking order, bottom first.
        description.layers.push_back({LayerId(id), *look});
    }
    if (!onLayers.isArray() || std::size_t(onLayers.toArray().size()) != items)
        refuse(QStringLiteral("“itemLayers” does not name each item's layer"));
    for (const QJsonValue& value : onLayers.toArray()) {
        const double id = value.toDouble(-1);
        if (!value.isDouble() || !seen.count(LayerId(id)) || id != std::floor(id))
            refuse(QStringLiteral("“itemLayers” names a layer “layers” does not list"));
        description.itemLayers.push_back(LayerId(id));
    }
}

// Checks format and version before the rest, because the version decides which later fields are
// required. The items are read before ids and layers, whose lengths are checked against the number
// of items.
TownDescription readDescription(const QJsonObject& top)
{
    if (top.value(QLatin1String("format")).toString() != QLatin1String(kFormatName))
        refuse(QStringLiteral("it does not describe a town's items"));
    const int version = whole(top, "version", 1, std::numeric_limits<int>::max());
    if (version > kItemDescriptionVersion)
        refuse(QStringLiteral("it was written by a newer Burgolan (version %1 of the items; this one reads %2)")
                   .arg(version)
                   .arg(kItemDescriptionVersion));

    TownDescription description;
    description.town = townSize(top, "width", "height");
    const QJsonObject base = object(field(top, "base"), QStringLiteral("“base”"));
    // A colour wins if both are present. Without one, the picture must be exactly
    // kBasePictureMember, and baseColour stays nullopt to say so.
    if (base.contains(QLatin1String("colour")))
        description.baseColour = colour(base, "colour").rgba();
    else if (member(base, "picture") != QLatin1String(kBasePictureMember))
        refuse(QStringLiteral("the base picture is not %1").arg(QLatin1String(kBasePictureMember)));
    if (version == 1) {
        description.mergedSha1 = text(top, "mergedSha1", 40);
        // QByteArray::fromHex() skips characters that are not hex, so the digits are converted
        // back and compared. As toHex() writes lower case, a hash in capitals is refused as well.
        if (description.mergedSha1.size() != 40
            || QByteArray::fromHex(description.mergedSha1.toLatin1()).toHex() != description.mergedSha1.toLatin1())
            refuse(QStringLiteral("“mergedSha1” is not a SHA-1 in hex"));
    } else {
        description.mergedCrc = quint32(hexNumber(top, "mergedCrc32", 8));
    }
    // Optional whatever the version, unlike pixelsXxh3, which version 3 must have.
    if (top.contains(QLatin1String("pixelsCrc64")))
        description.pixelsCrc = hexNumber(top, "pixelsCrc64", 16);
    if (version >= 3)
        description.pixelsXxh3 = hexNumber(top, "pixelsXxh3", 16);

    const QJsonValue items = field(top, "items");
    if (!items.isArray())
        refuse(QStringLiteral("“items” is not a list"));
    DecodedItems decoded = readDescribedItems(items.toArray());
    // A grid is stamped over the town it lies on; another size only asks for memory and work.
    for (std::size_t k = 0; k < decoded.items.size(); ++k)
        if (const auto* grid = std::get_if<GridItem>(&decoded.items[k]); grid && grid->town != description.town)
            refuse(QStringLiteral("item %1: a grid of %2 x %3 pixels over a town of %4 x %5")
                       .arg(k + 1)
                       .arg(grid->town.width())
                       .arg(grid->town.height())
                       .arg(description.town.width())
                       .arg(description.town.height()));
    if (top.contains(QLatin1String("ids")))
        description.ids = readIds(field(top, "ids"), decoded.items.size());
    if (top.contains(QLatin1String("layers")))
        readLayers(top, decoded.items.size(), description);
    // Moved only now, since the checks above still needed decoded.items and its size.
    description.items = std::move(decoded.items);
    description.pictureMembers = std::move(decoded.pictureMembers);
    description.originalMembers = std::move(decoded.originalMembers);
    return description;
}

} // namespace

// The same pixels give the same number however the image is stored: other formats are converted
// first, and padding at the end of rows is left out.
quint64 townPixelsCrc(const QImage& town)
{
    const QImage pixels = town.format() == QImage::Format_RGB32 ? town : convertHere(town, QImage::Format_RGB32);
    const std::size_t rowBytes = std::size_t(pixels.width()) * 4;
    quint64 crc = 0;
    // Rows without gaps are summed in one call. Otherwise each row's call starts from the CRC so
    // far, which gives the same result as one run over the joined rows. A row 3 pixels wide counts
    // 12 bytes, even if it takes up 16.
    if (pixels.bytesPerLine() == qsizetype(rowBytes))
        return crc64_ecma_refl(crc, pixels.constBits(), rowBytes * std::size_t(pixels.height()));
    for (int y = 0; y < pixels.height(); ++y)
        crc = crc64_ecma_refl(crc, pixels.constScanLine(y), rowBytes);
    return crc;
}

bool isSafeMemberName(const QString& name)
{
    // The ending is compared with case, so “a.PNG” is refused.
    if (name.isEmpty() || name.size() > kMaxMemberNameLength || !name.endsWith(QLatin1String(".png")))
        return false;
    // Refuses absolute paths, and the backslashes and colons that Windows paths use for folders
    // and drives.
    if (name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')))
        return false;
    // Only whole parts count: “a/../b.png” and “a//b.png” are refused, while “a..b.png” passes.
    // The base picture's own name splits into two ordinary parts and passes.
    for (const QStringView part : QStringView(name).split(QLatin1Char('/')))
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    // Control characters, NUL and line breaks among them, are refused.
    for (const QChar c : name)
        if (c.unicode() < 0x20)
            return false;
    return true;
}

// `itemsJson` goes in as it is, so it must already be a complete JSON array. The ids and
// itemLayers must follow the order of the items in it.
QByteArray encodeTown(const TownDescription& description, const QByteArray& itemsJson)
{
    const auto hex = [](quint64 value, int digits) {
        // Pads with zeros on the left, as hexNumber() wants the exact length: 0x1f in 8 digits
        // becomes “0000001f”.
        return QByteArray::number(value, 16).rightJustified(digits, '0');
    };
    JsonText top(itemsJson.size() + 512);
    top.raw("{").key("format").plain(QByteArray(kFormatName));
    // The oldest version that holds what the description has: tests write the older ones.
    top.raw(",").key("version").number(description.pixelsXxh3 ? 3 : description.mergedCrc ? 2 : 1);
    top.raw(",").key("width").number(description.town.width()).raw(",").key("height").number(description.town.height());
    top.raw(",").key("base").raw("{");
    if (description.baseColour)
        top.key("colour").string(rgbName(*description.baseColour));
    else
        top.key("picture").string(QByteArray(kBasePictureMember));
    top.raw("}");
    // The reader asks for mergedCrc32 from version 2 on, so a description with pixelsXxh3 set
    // needs mergedCrc as well.
    if (description.mergedCrc)
        top.raw(",").key("mergedCrc32").string(hex(*description.mergedCrc, 8));
    else
        top.raw(",").key("mergedSha1").string(description.mergedSha1); // only to write a version 1 file
    if (description.pixelsCrc)
        top.raw(",").key("pixelsCrc64").string(hex(*description.pixelsCrc, 16));
    if (description.pixelsXxh3)
        top.raw(",").key("pixelsXxh3").string(hex(*description.pixelsXxh3, 16));
    // Without ids the key is left out: the reader takes a missing key as no ids kept, but refuses
    // a list whose length differs from the number of items.
    if (!description.ids.empty()) {
        top.raw(",").key("ids").raw("[");
        for (std::size_t k = 0; k < description.ids.size(); ++k) {
            if (k)
                top.raw(",");
            top.number(static_cast<long long>(description.ids[k]));
        }
        top.raw("]");
    }
    // Both lists are written or neither, as the reader demands "itemLayers" wherever "layers" is
    // present.
    if (!description.layers.empty()) {
        top.raw(",").key("layers").raw("[");
        for (std::size_t k = 0; k < description.layers.size(); ++k) {
            top.raw(k ? ",{" : "{").key("id").number(static_cast<long long>(description.layers[k].id));
            writeLayerLook(top.raw(",").key("look"), description.layers[k].look);
            top.raw("}");
        }
        top.raw("]").raw(",").key("itemLayers").raw("[");
        for (std::size_t k = 0; k < description.itemLayers.size(); ++k) {
            if (k)
                top.raw(",");
            top.number(static_cast<long long>(description.itemLayers[k]));
        }
        top.raw("]");
    }
    top.raw(",").key("items").raw(itemsJson).raw("}");
    return top.take();
}

// Collects pointers instead of copying the items; they stay valid because `description` outlives
// the call.
EncodedDescription encodeDescription(const TownDescription& description)
{
    std::vector<const TownItem*> items;
    items.reserve(description.items.size());
    for (const TownItem& item : description.items)
        items.push_back(&item);
    return encodeDescription(description, items);
}

// description.items is not read here: the items come from `described` alone, and the description's
// ids and itemLayers must match their order.
EncodedDescription encodeDescription(const TownDescription& description, const std::vector<const TownItem*>& described)
{
    EncodedItems items = encodeItems(described);
    return {encodeTown(description, items.json), std::move(items.pictures)};
}

std::optional<TownDescription> decodeDescription(const QByteArray& json, QString& error, qint64 parseBudget)
{
    // Has to come before fromJson(), which would already take the memory. A size equal to the
    // budget is allowed. The shift by 20 turns bytes into MB, so the default budget of 2^30 is
    // shown as 1024.
    if (const qint64 parsed = parsedJsonBytes(json); parsed > parseBudget) {
        error = QStringLiteral("The items' description would take %1 MB of memory to read, more than a file of its size "
                               "can honestly ask for (%2 MB).")
                    .arg(parsed >> 20)
                    .arg(parseBudget >> 20);
        return std::nullopt;
    }
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parse);
    if (document.isNull()) {
        error = QStringLiteral("The items' description is not JSON (%1 at byte %2).").arg(parse.errorString()).arg(parse.offset);
        return std::nullopt;
    }
    if (!document.isObject()) {
        error = QStringLiteral("The items' description is not a JSON object.");
        return std::nullopt;
    }
    // Refusals from the fields and from the items' list both end here, so callers get a message in
    // `error` and no Refusal.
    try {
        return readDescription(document.object());
    } catch (const Refusal& refusal) {
        error = QStringLiteral("The items' description cannot be read: %1.").arg(refusal.message);
        return std::nullopt;
    }
}

// Lends the three lists to the DecodedItems overload by moving them, so no item is copied.
bool attachPictures(TownDescription& description, const MemberLoader& load, QString& error)
{
    DecodedItems items{std::move(description.items), std::move(description.pictureMembers),
                       std::move(description.originalMembers)};
    const bool attached = attachPictures(items, load, error);
    // Moved back whether or not the loading succeeded; otherwise a failure would leave the
    // description without its items.
    description.items = std::move(items.items);
    description.pictureMembers = std::move(items.pictureMembers);
    description.originalMembers = std::move(items.originalMembers);
    return attached;
}

} // namespace burgolan
