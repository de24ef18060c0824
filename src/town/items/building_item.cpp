#include "town/items/building_item.h"

#include "core/image_list.h"
#include "town/items/placed_picture.h"
#include "town/town_file/described_fields.h"
#include "town/town_file/item_json.h"

#include <algorithm>

namespace burgolan {

namespace {

const char* directionName(TurnDirection direction)
{
    switch (direction) {
    case TurnDirection::Clockwise: return "clockwise";
    case TurnDirection::Counterclockwise: return "counterclockwise";
    default: return "none";
    }
}

BuildingTurn readTurn(const QJsonObject& turn)
{
    using namespace described;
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

} // namespace

QImage turnedBuildingPicture(const QImage& original, const BuildingTurn& turn)
{
    if (original.isNull())
        return {};
    QImage turned;
    try {
        // A turn asked for, even by 0 degrees, goes through the rotation's own arithmetic, whose
        // rounding may move pixels; only a building never turned is its bitmap as it is.
        turned = turn.direction == TurnDirection::None
                     ? original
                     : rotateBuilding(original, original.size(), turn.degrees, turn.direction);
    } catch (const std::bad_alloc&) {
        return {};
    }
    if (turn.mirrored && !turned.isNull())
        turned = turned.mirrored(true, false);
    return keyMagenta(turned);
}

QImage buildingPicture(const QImage& original, const BuildingTurn& turn, int percent)
{
    return scaledPicture(turnedBuildingPicture(original, turn), percent);
}

namespace {

std::optional<BuildingItem> madeAgain(const BuildingItem& building, const BuildingTurn& turn, int percent)
{
    QImage picture = buildingPicture(building.original, turn, percent);
    if (picture.isNull())
        return std::nullopt;
    BuildingItem made = building;
    // About the centre: the size difference split, its odd pixel to the right and bottom.
    const QSize grow = picture.size() - building.picture.size();
    made.topLeft -= QPoint(grow.width() / 2, grow.height() / 2);
    made.picture = std::move(picture);
    made.turn = turn;
    made.scale = percent;
    return made;
}

} // namespace

std::optional<BuildingItem> turnedBuilding(const BuildingItem& building, const BuildingTurn& turn)
{
    return madeAgain(building, turn, building.scale);
}

std::optional<BuildingItem> scaledBuilding(const BuildingItem& building, int percent)
{
    return madeAgain(building, building.turn, std::clamp(percent, kMinBuildingScale, kMaxBuildingScale));
}

namespace kinds {

bool drawsOnlyOpaque(const BuildingItem& building)
{
    return drawsOnlyOpaquePixels(building.picture);
}

std::vector<QRect> areas(const BuildingItem& building)
{
    return {frame(building)};
}

BuildingItem moved(BuildingItem building, QPoint delta)
{
    building.topLeft += delta;
    return building;
}

bool contains(const BuildingItem& building, QPoint at)
{
    return placedPictureContains(building.picture, building.topLeft, at);
}

QRect frame(const BuildingItem& building)
{
    return QRect(building.topLeft, building.picture.size());
}

std::int64_t ownBytes(const BuildingItem&)
{
    return 0;
}

std::int64_t sharedBytes(const BuildingItem& building)
{
    std::int64_t pictures = building.picture.sizeInBytes();
    if (building.original.constBits() != building.picture.constBits())
        pictures += building.original.sizeInBytes();
    return pictures;
}

void draw(QPainter& painter, const BuildingItem& building, const QRect& area, QImage*)
{
    drawPlacedPicture(painter, building.picture, building.topLeft, area);
}

double drawingWork(const BuildingItem& building, QSize town)
{
    return placedPictureWork(building.picture, building.topLeft, town);
}

QString kindName(const BuildingItem& building)
{
    return building.name.isEmpty() ? QStringLiteral("Building") : building.name;
}

void namePictures(const BuildingItem& building, ItemPictureNamer& namer)
{
    namer.byContent(building.picture);
    if (!building.original.isNull())
        namer.byContent(building.original);
}

void describe(const BuildingItem& building, ItemJsonWriter& writer)
{
    // The most common item by far: its text in as few pieces as it can be.
    JsonText& json = writer.json();
    json.raw("{\"kind\":\"building\",\"picture\":").plain(writer.member(building.picture));
    json.raw(",\"x\":").number(building.topLeft.x()).raw(",\"y\":").number(building.topLeft.y());
    if (!building.name.isEmpty())
        json.raw(",").key("name").string(building.name);
    if (!building.original.isNull()) {
        json.raw(",").key("original").plain(writer.member(building.original));
        json.raw(",").key("turn").raw("{").key("degrees").number(building.turn.degrees);
        json.raw(",").key("direction").string(QByteArray(directionName(building.turn.direction)));
        json.raw(",").key("mirrored").boolean(building.turn.mirrored).raw("}");
    }
    // A building at its own size is described as buildings always were.
    if (building.scale != kFullScale)
        json.raw(",").key("scale").number(building.scale);
    json.raw("}");
}

BuildingItem read(Kind<BuildingItem>, const QJsonObject& item, ItemMembers& members)
{
    using namespace described;
    members.picture = member(item, "picture");
    BuildingItem building;
    building.topLeft = QPoint(coordinate(item, "x"), coordinate(item, "y"));
    if (item.contains(QLatin1String("name")))
        building.name = text(item, "name", kMaxLabelTextLength);
    // Optional: a building stamped without its bitmap cannot be turned again.
    if (item.contains(QLatin1String("original"))) {
        members.original = member(item, "original");
        building.turn = readTurn(object(field(item, "turn"), QStringLiteral("“turn”")));
    }
    if (item.contains(QLatin1String("scale")))
        building.scale = whole(item, "scale", kMinBuildingScale, kMaxBuildingScale);
    return building;
}

bool attachPictures(BuildingItem& building, const ItemMembers& members, LoadedPictures& pictures, QString& error)
{
    const QImage* shown = pictures.picture(members.picture, error);
    if (!shown)
        return false;
    building.picture = *shown;
    if (!members.original.isEmpty()) {
        const QImage* bitmap = pictures.picture(members.original, error);
        if (!bitmap)
            return false;
        building.original = *bitmap;
    }
    return true;
}

} // namespace kinds

} // namespace burgolan
