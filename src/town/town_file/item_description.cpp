#include "town/town_file/item_description.h"

#include "core/files/convert_here.h"
#include "town/items/drawing_work.h"
#include "town/town_file/json_text.h"
#include "town/town_file/parsed_json_size.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <isa-l/crc64.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <system_error>
#include <limits>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace burgolan {

namespace {

constexpr char kFormatName[] = "burgolan-town-items";
constexpr int kMaxTownSide = 32767;
constexpr int kMaxFontLength = 1000;
constexpr int kMaxMemberNameLength = 200;

// Colours are kept as #AARRGGBB: the editor's colours are 8 bits a channel.
QByteArray colourName(const QColor& colour)
{
    return colour.name(QColor::HexArgb).toLatin1();
}

QByteArray rgbName(QRgb rgb)
{
    return colourName(QColor::fromRgba(rgb));
}

// The same picture content gets the same member, whatever QImage holds it.
QByteArray pictureMemberName(const QImage& picture)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const qint32 size[3] = {picture.width(), picture.height(), int(picture.format())};
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(size), sizeof size));
    const qsizetype rowBytes = qsizetype(picture.width()) * picture.depth() / 8;
    for (int y = 0; y < picture.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(picture.constScanLine(y)), rowBytes));
    return "burgolan/pictures/" + hash.result().toHex() + ".png";
}

const char* directionName(TurnDirection direction)
{
    switch (direction) {
    case TurnDirection::Clockwise: return "clockwise";
    case TurnDirection::Counterclockwise: return "counterclockwise";
    default: return "none";
    }
}

QByteArray labelSheetMember(int label)
{
    return "burgolan/labels/" + QByteArray::number(label) + ".png";
}

// Writes the items' list with the member names `pictures` gave them.
class ItemsWriter {
public:
    // `firstLabel`: how many labels come before the items written (numbered sheets count on).
    ItemsWriter(std::size_t items, const ItemPictures& pictures, int firstLabel)
        : json_(qsizetype(items) * 120 + 16), pictures_(pictures), labels_(firstLabel)
    {
    }

    // The items from `begin` to `end`, separated by commas (no brackets).
    QByteArray write(const TownItem* const* begin, const TownItem* const* end)
    {
        for (const TownItem* const* item = begin; item != end; ++item) {
            if (item != begin)
                json_.raw(",");
            std::visit([this](const auto& kind) { describe(kind); }, **item);
        }
        return json_.take();
    }

private:
    const QByteArray& member(const QImage& picture) const { return pictures_.byKey.at(picture.cacheKey()); }

    void describe(const BuildingItem& b)
    {
        // The most common item by far: its text in as few pieces as it can be.
        json_.raw("{\"kind\":\"building\",\"picture\":").plain(member(b.picture));
        json_.raw(",\"x\":").number(b.topLeft.x()).raw(",\"y\":").number(b.topLeft.y());
        if (!b.name.isEmpty())
            json_.raw(",").key("name").string(b.name);
        if (!b.original.isNull()) {
            json_.raw(",").key("original").plain(member(b.original));
            json_.raw(",").key("turn").raw("{").key("degrees").number(b.turn.degrees);
            json_.raw(",").key("direction").string(QByteArray(directionName(b.turn.direction)));
            json_.raw(",").key("mirrored").boolean(b.turn.mirrored).raw("}");
        }
        json_.raw("}");
    }

    void describe(const StrokeItem& s)
    {
        json_.raw("{").key("kind").raw("\"stroke\",").key("rim").string(colourName(s.rim));
        json_.raw(",").key("fill").string(colourName(s.fill)).raw(",").key("radius").number(s.radius);
        json_.raw(",").key("dabs").raw("[");
        for (std::size_t k = 0; k < s.dabs.size(); ++k) {
            if (k)
                json_.raw(",");
            json_.raw("[").number(s.dabs[k].x()).raw(",").number(s.dabs[k].y()).raw("]");
        }
        json_.raw("]}");
    }

    void describe(const LabelItem& l)
    {
        json_.raw("{").key("kind").raw("\"label\",").key("text").string(l.text);
        json_.raw(",").key("font").string(l.font.toString()).raw(",").key("ink").string(colourName(l.ink));
        json_.raw(",").key("haloWidth").number(l.haloWidth).raw(",").key("haloColour").string(colourName(l.haloColor));
        json_.raw(",").key("x").number(l.topLeft.x()).raw(",").key("y").number(l.topLeft.y());
        json_.raw(",").key("sheet").plain(pictures_.labelsByContent ? member(l.sheet) : labelSheetMember(labels_++));
        json_.raw(",").key("sheetX").number(l.sheetTopLeft.x()).raw(",").key("sheetY").number(l.sheetTopLeft.y());
        json_.raw("}");
    }

    void describe(const GridItem& g)
    {
        json_.raw("{").key("kind").raw("\"grid\",").key("shape");
        json_.plain(QByteArray(g.look.geometry.shape == GridShape::Hex ? "hex" : "square"));
        json_.raw(",").key("cell").number(g.look.geometry.cell);
        json_.raw(",").key("offsetX").number(g.look.geometry.offset.x());
        json_.raw(",").key("offsetY").number(g.look.geometry.offset.y());
        json_.raw(",").key("colour").string(colourName(g.look.colour)).raw(",").key("opacity").number(g.look.opacity);
        json_.raw(",").key("townWidth").number(g.town.width()).raw(",").key("townHeight").number(g.town.height());
        json_.raw("}");
    }

    JsonText json_;
    const ItemPictures& pictures_;
    int labels_;
};

// Thrown inside decodeDescription only, and caught there.
struct Refusal {
    QString message;
};

[[noreturn]] void refuse(const QString& message)
{
    throw Refusal{message};
}

QJsonValue field(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined())
        refuse(QStringLiteral("“%1” is missing").arg(QLatin1String(key)));
    return value;
}

double number(const QJsonObject& object, const char* key, double lowest, double highest)
{
    const QJsonValue value = field(object, key);
    if (!value.isDouble())
        refuse(QStringLiteral("“%1” is not a number").arg(QLatin1String(key)));
    const double n = value.toDouble();
    if (!(n >= lowest && n <= highest))
        refuse(QStringLiteral("“%1” is %2, outside %3..%4").arg(QLatin1String(key)).arg(n).arg(lowest).arg(highest));
    return n;
}

int whole(const QJsonObject& object, const char* key, int lowest, int highest)
{
    const double n = number(object, key, lowest, highest);
    if (n != std::floor(n))
        refuse(QStringLiteral("“%1” is not a whole number").arg(QLatin1String(key)));
    return int(n);
}

QString text(const QJsonObject& object, const char* key, qsizetype longest)
{
    const QJsonValue value = field(object, key);
    if (!value.isString())
        refuse(QStringLiteral("“%1” is not text").arg(QLatin1String(key)));
    const QString s = value.toString();
    if (s.size() > longest)
        refuse(QStringLiteral("“%1” is longer than %2 characters").arg(QLatin1String(key)).arg(longest));
    return s;
}

quint64 hexNumber(const QJsonObject& object, const char* key, int digits)
{
    const QString hex = text(object, key, digits);
    bool ok = false;
    const quint64 value = hex.size() == digits ? hex.toULongLong(&ok, 16) : 0;
    if (!ok)
        refuse(QStringLiteral("“%1” is not %2 hex digits").arg(QLatin1String(key)).arg(digits));
    return value;
}

QColor colour(const QJsonObject& object, const char* key)
{
    const QString name = text(object, key, 9);
    bool ok = false;
    const uint argb = name.size() == 9 && name.startsWith(QLatin1Char('#')) ? name.mid(1).toUInt(&ok, 16) : 0;
    if (!ok)
        refuse(QStringLiteral("“%1” is not a colour #AARRGGBB").arg(QLatin1String(key)));
    return QColor::fromRgba(argb);
}

QString member(const QJsonObject& object, const char* key)
{
    const QString name = text(object, key, kMaxMemberNameLength);
    if (!isSafeMemberName(name))
        refuse(QStringLiteral("“%1” names a member outside the file or not a PNG: %2").arg(QLatin1String(key), name));
    return name;
}

int coordinate(const QJsonObject& object, const char* key)
{
    return whole(object, key, -int(kMaxDescribedCoordinate), int(kMaxDescribedCoordinate));
}

double exactCoordinate(const QJsonObject& object, const char* key)
{
    return number(object, key, -kMaxDescribedCoordinate, kMaxDescribedCoordinate);
}

QJsonObject object(const QJsonValue& value, const QString& what)
{
    if (!value.isObject())
        refuse(QStringLiteral("%1 is not an object").arg(what));
    return value.toObject();
}

QSize townSize(const QJsonObject& object, const char* widthKey, const char* heightKey)
{
    return {whole(object, widthKey, 1, kMaxTownSide), whole(object, heightKey, 1, kMaxTownSide)};
}

StrokeItem readStroke(const QJsonObject& item)
{
    StrokeItem stroke;
    stroke.rim = colour(item, "rim");
    stroke.fill = colour(item, "fill");
    // No brush paints wider: a larger radius only asks for work.
    stroke.radius = number(item, "radius", 0, kMaxBrushRadius);
    const QJsonValue dabs = field(item, "dabs");
    if (!dabs.isArray())
        refuse(QStringLiteral("“dabs” is not a list"));
    const QJsonArray list = dabs.toArray();
    if (list.size() > kMaxDabsPerStroke)
        refuse(QStringLiteral("a stroke has more than %1 dabs").arg(kMaxDabsPerStroke));
    stroke.dabs.reserve(std::size_t(list.size()));
    for (const QJsonValue& dab : list) {
        const QJsonArray xy = dab.toArray();
        if (!dab.isArray() || xy.size() != 2 || !xy[0].isDouble() || !xy[1].isDouble())
            refuse(QStringLiteral("a dab is not a pair of numbers"));
        const double x = xy[0].toDouble();
        const double y = xy[1].toDouble();
        if (!(std::abs(x) <= kMaxDescribedCoordinate && std::abs(y) <= kMaxDescribedCoordinate))
            refuse(QStringLiteral("a dab lies outside -%1..%1").arg(kMaxDescribedCoordinate));
        stroke.dabs.emplace_back(x, y);
    }
    return stroke;
}

LabelItem readLabel(const QJsonObject& item, QString& sheet)
{
    LabelItem label;
    label.text = text(item, "text", kMaxLabelTextLength);
    if (!label.font.fromString(text(item, "font", kMaxFontLength)))
        refuse(QStringLiteral("“font” is not a font"));
    label.ink = colour(item, "ink");
    label.haloWidth = whole(item, "haloWidth", 0, kMaxDescribedHaloWidth);
    label.haloColor = colour(item, "haloColour");
    label.topLeft = QPointF(exactCoordinate(item, "x"), exactCoordinate(item, "y"));
    sheet = member(item, "sheet");
    label.sheetTopLeft = QPoint(coordinate(item, "sheetX"), coordinate(item, "sheetY"));
    return label;
}

GridItem readGrid(const QJsonObject& item)
{
    GridItem grid;
    const QString shape = text(item, "shape", 6);
    if (shape != QLatin1String("square") && shape != QLatin1String("hex"))
        refuse(QStringLiteral("“shape” is neither square nor hex"));
    grid.look.geometry.shape = shape == QLatin1String("hex") ? GridShape::Hex : GridShape::Square;
    grid.look.geometry.cell = whole(item, "cell", kMinGridCell, kMaxGridCell);
    grid.look.geometry.offset = QPoint(coordinate(item, "offsetX"), coordinate(item, "offsetY"));
    grid.look.colour = colour(item, "colour");
    grid.look.opacity = whole(item, "opacity", 0, 100);
    grid.town = townSize(item, "townWidth", "townHeight");
    return grid;
}

BuildingTurn readTurn(const QJsonObject& turn)
{
    BuildingTurn read;
    read.degrees = whole(turn, "degrees", 0, 360);
    const QString direction = text(turn, "direction", 16);
    if (direction == QLatin1String("clockwise"))
        read.direction = TurnDirection::Clockwise;
    else if (direction == QLatin1String("counterclockwise"))
        read.direction = TurnDirection::Counterclockwise;
    else if (direction != QLatin1String("none"))
        refuse(QStringLiteral("“direction” is none of none, clockwise, counterclockwise"));
    const QJsonValue mirrored = field(turn, "mirrored");
    if (!mirrored.isBool())
        refuse(QStringLiteral("“mirrored” is not true or false"));
    read.mirrored = mirrored.toBool();
    return read;
}

TownItem readItem(const QJsonObject& item, QString& picture, QString& original)
{
    const QString kind = text(item, "kind", 10);
    if (kind == QLatin1String("building")) {
        picture = member(item, "picture");
        BuildingItem building;
        building.topLeft = QPoint(coordinate(item, "x"), coordinate(item, "y"));
        if (item.contains(QLatin1String("name")))
            building.name = text(item, "name", kMaxLabelTextLength);
        // Optional: a building stamped without its bitmap cannot be turned again.
        if (item.contains(QLatin1String("original"))) {
            original = member(item, "original");
            building.turn = readTurn(object(field(item, "turn"), QStringLiteral("“turn”")));
        }
        return building;
    }
    if (kind == QLatin1String("stroke"))
        return readStroke(item);
    if (kind == QLatin1String("label"))
        return readLabel(item, picture);
    if (kind == QLatin1String("grid"))
        return readGrid(item);
    refuse(QStringLiteral("unknown kind of item “%1”").arg(kind));
}

DecodedItems readItems(const QJsonArray& list)
{
    if (list.size() > kMaxDescribedItems)
        refuse(QStringLiteral("there are more than %1 items").arg(kMaxDescribedItems));
    DecodedItems decoded;
    decoded.items.reserve(std::size_t(list.size()));
    decoded.pictureMembers.reserve(std::size_t(list.size()));
    decoded.originalMembers.reserve(std::size_t(list.size()));
    for (qsizetype k = 0; k < list.size(); ++k) {
        try {
            QString picture;
            QString original;
            decoded.items.push_back(readItem(object(list[k], QStringLiteral("it")), picture, original));
            decoded.pictureMembers.push_back(picture);
            decoded.originalMembers.push_back(original);
        } catch (const Refusal& refusal) {
            refuse(QStringLiteral("item %1: %2").arg(k + 1).arg(refusal.message));
        }
    }
    return decoded;
}

// Ids are whole numbers below 2^53, which a JSON number holds exactly; each names one item.
std::vector<ItemId> readIds(const QJsonValue& value, std::size_t items)
{
    const QJsonArray listed = value.toArray();
    if (!value.isArray() || std::size_t(listed.size()) != items)
        refuse(QStringLiteral("“ids” does not name each item once"));
    std::vector<ItemId> ids;
    ids.reserve(items);
    std::unordered_set<ItemId> seen;
    seen.reserve(items);
    for (const QJsonValue& id : listed) {
        const double n = id.toDouble(-1);
        if (!id.isDouble() || !(n >= 1 && n < 9007199254740992.0) || n != std::floor(n) || !seen.insert(ItemId(n)).second)
            refuse(QStringLiteral("“ids” does not name each item once"));
        ids.push_back(ItemId(n));
    }
    return ids;
}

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
    if (base.contains(QLatin1String("colour")))
        description.baseColour = colour(base, "colour").rgba();
    else if (member(base, "picture") != QLatin1String(kBasePictureMember))
        refuse(QStringLiteral("the base picture is not %1").arg(QLatin1String(kBasePictureMember)));
    if (version == 1) {
        description.mergedSha1 = text(top, "mergedSha1", 40);
        if (description.mergedSha1.size() != 40
            || QByteArray::fromHex(description.mergedSha1.toLatin1()).toHex() != description.mergedSha1.toLatin1())
            refuse(QStringLiteral("“mergedSha1” is not a SHA-1 in hex"));
    } else {
        description.mergedCrc = quint32(hexNumber(top, "mergedCrc32", 8));
    }
    if (top.contains(QLatin1String("pixelsCrc64")))
        description.pixelsCrc = hexNumber(top, "pixelsCrc64", 16);
    if (version >= 3)
        description.pixelsXxh3 = hexNumber(top, "pixelsXxh3", 16);

    const QJsonValue items = field(top, "items");
    if (!items.isArray())
        refuse(QStringLiteral("“items” is not a list"));
    DecodedItems decoded = readItems(items.toArray());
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
    description.items = std::move(decoded.items);
    description.pictureMembers = std::move(decoded.pictureMembers);
    description.originalMembers = std::move(decoded.originalMembers);
    return description;
}

} // namespace

quint64 townPixelsCrc(const QImage& town)
{
    const QImage pixels = town.format() == QImage::Format_RGB32 ? town : convertHere(town, QImage::Format_RGB32);
    const std::size_t rowBytes = std::size_t(pixels.width()) * 4;
    quint64 crc = 0;
    if (pixels.bytesPerLine() == qsizetype(rowBytes))
        return crc64_ecma_refl(crc, pixels.constBits(), rowBytes * std::size_t(pixels.height()));
    for (int y = 0; y < pixels.height(); ++y)
        crc = crc64_ecma_refl(crc, pixels.constScanLine(y), rowBytes);
    return crc;
}

bool isSafeMemberName(const QString& name)
{
    if (name.isEmpty() || name.size() > kMaxMemberNameLength || !name.endsWith(QLatin1String(".png")))
        return false;
    if (name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')))
        return false;
    for (const QStringView part : QStringView(name).split(QLatin1Char('/')))
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    for (const QChar c : name)
        if (c.unicode() < 0x20)
            return false;
    return true;
}

ItemPictures nameItemPictures(const std::vector<const TownItem*>& items, LabelSheets sheets)
{
    ItemPictures pictures;
    pictures.labelsByContent = sheets == LabelSheets::ByContent;
    std::set<QByteArray> stored;
    // A picture shared by many buildings (QImage's implicit sharing keeps one cache key) is
    // hashed once.
    const auto store = [&](const QImage& picture) {
        if (pictures.byKey.count(picture.cacheKey()))
            return;
        QByteArray member = pictureMemberName(picture);
        if (stored.insert(member).second)
            pictures.members.push_back({QString::fromLatin1(member), picture});
        pictures.byKey.emplace(picture.cacheKey(), std::move(member));
    };
    int labels = 0;
    for (const TownItem* item : items) {
        if (const auto* building = std::get_if<BuildingItem>(item)) {
            store(building->picture);
            if (!building->original.isNull())
                store(building->original);
        } else if (const auto* label = std::get_if<LabelItem>(item)) {
            if (pictures.labelsByContent)
                store(label->sheet);
            else
                pictures.members.push_back({QString::fromLatin1(labelSheetMember(labels++)), label->sheet});
        }
    }
    return pictures;
}

QByteArray encodeItemsJson(const std::vector<const TownItem*>& items, const ItemPictures& pictures)
{
    const TownItem* const* begin = items.data();
    const TownItem* const* end = begin + items.size();
    // A town of many items is written in two halves at once: the writing waits on memory (each
    // item lies somewhere else), and two cores wait half as long.
    constexpr std::size_t kHalvedFrom = 20000;
    if (items.size() < kHalvedFrom)
        return "[" + ItemsWriter(items.size(), pictures, 0).write(begin, end) + "]";
    const TownItem* const* middle = begin + items.size() / 2;
    int labelsBefore = 0;
    if (!pictures.labelsByContent)
        labelsBefore = int(std::count_if(begin, middle, [](const TownItem* item) { return std::holds_alternative<LabelItem>(*item); }));
    const auto firstHalf = [&] { return ItemsWriter(items.size() / 2, pictures, 0).write(begin, middle); };
    std::future<QByteArray> first;
    try {
        first = std::async(std::launch::async, firstHalf);
    } catch (const std::system_error&) {
        first = std::async(std::launch::deferred, firstHalf);
    }
    const QByteArray second = ItemsWriter(items.size() - items.size() / 2, pictures, labelsBefore).write(middle, end);
    QByteArray json = first.get();
    json.reserve(json.size() + second.size() + 3);
    return json.prepend('[').append(',').append(second).append(']');
}

EncodedItems encodeItems(const std::vector<const TownItem*>& items)
{
    ItemPictures pictures = nameItemPictures(items);
    QByteArray json = encodeItemsJson(items, pictures);
    return {std::move(json), std::move(pictures.members)};
}

QByteArray encodeTown(const TownDescription& description, const QByteArray& itemsJson)
{
    const auto hex = [](quint64 value, int digits) {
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
    if (description.mergedCrc)
        top.raw(",").key("mergedCrc32").string(hex(*description.mergedCrc, 8));
    else
        top.raw(",").key("mergedSha1").string(description.mergedSha1); // only to write a version 1 file
    if (description.pixelsCrc)
        top.raw(",").key("pixelsCrc64").string(hex(*description.pixelsCrc, 16));
    if (description.pixelsXxh3)
        top.raw(",").key("pixelsXxh3").string(hex(*description.pixelsXxh3, 16));
    if (!description.ids.empty()) {
        top.raw(",").key("ids").raw("[");
        for (std::size_t k = 0; k < description.ids.size(); ++k) {
            if (k)
                top.raw(",");
            top.number(static_cast<long long>(description.ids[k]));
        }
        top.raw("]");
    }
    top.raw(",").key("items").raw(itemsJson).raw("}");
    return top.take();
}

EncodedDescription encodeDescription(const TownDescription& description)
{
    std::vector<const TownItem*> items;
    items.reserve(description.items.size());
    for (const TownItem& item : description.items)
        items.push_back(&item);
    return encodeDescription(description, items);
}

EncodedDescription encodeDescription(const TownDescription& description, const std::vector<const TownItem*>& described)
{
    EncodedItems items = encodeItems(described);
    return {encodeTown(description, items.json), std::move(items.pictures)};
}

std::optional<TownDescription> decodeDescription(const QByteArray& json, QString& error, qint64 parseBudget)
{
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
    try {
        return readDescription(document.object());
    } catch (const Refusal& refusal) {
        error = QStringLiteral("The items' description cannot be read: %1.").arg(refusal.message);
        return std::nullopt;
    }
}

std::optional<DecodedItems> decodeItems(const QJsonArray& list, QString& error)
{
    try {
        return readItems(list);
    } catch (const Refusal& refusal) {
        error = QStringLiteral("The items cannot be read: %1.").arg(refusal.message);
        return std::nullopt;
    }
}

bool attachPictures(TownDescription& description, const MemberLoader& load, QString& error)
{
    DecodedItems items{std::move(description.items), std::move(description.pictureMembers),
                       std::move(description.originalMembers)};
    const bool attached = attachPictures(items, load, error);
    description.items = std::move(items.items);
    description.pictureMembers = std::move(items.pictureMembers);
    description.originalMembers = std::move(items.originalMembers);
    return attached;
}

bool attachPictures(DecodedItems& description, const MemberLoader& load, QString& error)
{
    std::map<QString, QImage> loaded;
    auto picture = [&](const QString& name) -> const QImage* {
        auto found = loaded.find(name);
        if (found == loaded.end()) {
            QImage picture = load(name, error);
            if (picture.isNull())
                return nullptr;
            // Pictures are drawn premultiplied; converting back from PNG's straight alpha gives
            // the very bytes they had.
            // Converted here: Qt's own conversion of a big picture waits for a thread pool that may
            // never start.
            if (picture.hasAlphaChannel())
                picture = convertHere(picture, QImage::Format_ARGB32_Premultiplied);
            if (picture.isNull()) {
                error = QStringLiteral("there is not enough memory for the picture %1").arg(name);
                return nullptr;
            }
            found = loaded.emplace(name, std::move(picture)).first;
        }
        return &found->second;
    };
    for (std::size_t k = 0; k < description.items.size() && k < description.pictureMembers.size(); ++k) {
        const QString& name = description.pictureMembers[k];
        if (name.isEmpty())
            continue;
        const QImage* shown = picture(name);
        if (!shown)
            return false;
        TownItem& item = description.items[k];
        if (auto* building = std::get_if<BuildingItem>(&item)) {
            building->picture = *shown;
            const QString original = k < description.originalMembers.size() ? description.originalMembers[k] : QString();
            if (!original.isEmpty()) {
                const QImage* bitmap = picture(original);
                if (!bitmap)
                    return false;
                building->original = *bitmap;
            }
        } else if (auto* label = std::get_if<LabelItem>(&item)) {
            label->sheet = convertHere(*shown, QImage::Format_ARGB32_Premultiplied);
            if (label->sheet.isNull()) {
                error = QStringLiteral("there is not enough memory for the label sheet %1").arg(name);
                return false;
            }
        }
    }
    return true;
}

} // namespace burgolan
