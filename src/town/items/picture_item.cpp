#include "town/items/picture_item.h"

#include "town/items/placed_picture.h"
#include "town/town_file/described_fields.h"
#include "town/town_file/item_json.h"

namespace burgolan {

PictureItem pictureCentredOn(const QImage& picture, QPoint centre, QSize town)
{
    PictureItem placed{picture, centre - QPoint(picture.width() / 2, picture.height() / 2)};
    if (picture.width() <= town.width() && picture.height() <= town.height())
        return placed;
    const QRect onTown = kinds::frame(placed) & QRect(QPoint(0, 0), town);
    placed.picture = picture.copy(onTown.translated(-placed.topLeft));
    placed.topLeft = onTown.topLeft();
    return placed;
}

namespace kinds {

std::vector<QRect> areas(const PictureItem& placed)
{
    return {frame(placed)};
}

PictureItem moved(PictureItem placed, QPoint delta)
{
    placed.topLeft += delta;
    return placed;
}

bool contains(const PictureItem& placed, QPoint at)
{
    return placedPictureContains(placed.picture, placed.topLeft, at);
}

QRect frame(const PictureItem& placed)
{
    return QRect(placed.topLeft, placed.picture.size());
}

std::int64_t ownBytes(const PictureItem&)
{
    return 0;
}

std::int64_t sharedBytes(const PictureItem& placed)
{
    return placed.picture.sizeInBytes();
}

void draw(QPainter& painter, const PictureItem& placed, const QRect& area, QImage*)
{
    drawPlacedPicture(painter, placed.picture, placed.topLeft, area);
}

bool drawsOnlyOpaque(const PictureItem& placed)
{
    return drawsOnlyOpaquePixels(placed.picture);
}

double drawingWork(const PictureItem& placed, QSize town)
{
    return placedPictureWork(placed.picture, placed.topLeft, town);
}

QString kindName(const PictureItem&)
{
    return QStringLiteral("Picture");
}

void namePictures(const PictureItem& placed, ItemPictureNamer& namer)
{
    namer.byContent(placed.picture);
}

void describe(const PictureItem& placed, ItemJsonWriter& writer)
{
    JsonText& json = writer.json();
    json.raw("{").key("kind").raw("\"picture\",").key("picture").plain(writer.member(placed.picture));
    json.raw(",").key("x").number(placed.topLeft.x()).raw(",").key("y").number(placed.topLeft.y());
    json.raw("}");
}

PictureItem read(Kind<PictureItem>, const QJsonObject& item, ItemMembers& members)
{
    using namespace described;
    members.picture = member(item, "picture");
    return PictureItem{{}, QPoint(coordinate(item, "x"), coordinate(item, "y"))};
}

bool attachPictures(PictureItem& placed, const ItemMembers& members, LoadedPictures& pictures, QString& error)
{
    const QImage* picture = pictures.picture(members.picture, error);
    if (!picture)
        return false;
    placed.picture = *picture;
    return true;
}

} // namespace kinds

} // namespace burgolan
