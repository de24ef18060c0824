#pragma once
// A building: a picture from the building list as stamped, turned and mirrored, kept with the
// bitmap it was turned from so that it can be turned again.
#include "core/rotation/bmp_rotate.h"
#include "core/rotation/building_scale.h"
#include "town/items/item_kind.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace burgolan {

// How a building was turned from its bitmap: the Rotate menu's angle and direction, then a
// mirror left to right (a scatter's random mirror, or Mirror on a selected building).
struct BuildingTurn {
    int degrees = 0;
    TurnDirection direction = TurnDirection::None;
    bool mirrored = false;
    bool operator==(const BuildingTurn&) const = default;
};

// What a building picture was made from: the bitmap as read, how it was turned, and its name.
struct BuildingSource {
    QImage original;
    BuildingTurn turn;
    QString name;
};

// A building picture as drawn (magenta already transparent, turned and mirrored); the picture's
// pixels are shared with every other copy of it (QImage's implicit sharing). `original` is the
// bitmap it was turned from (null when not known: then it cannot be turned again).
struct BuildingItem {
    static constexpr char kJsonKind[] = "building";

    QImage picture;
    QPoint topLeft;
    QImage original{};
    BuildingTurn turn{};
    QString name{}; // as the building list calls it; may be empty
    int scale = 100; // percent, applied after the turn (core/rotation/building_scale.h)
};

// The picture a building shows when `original` is turned by `turn`: exactly the pixels the
// Rotate menu and a scatter's turns give, always from the bitmap, never from an earlier turn.
// Null without memory.
QImage turnedBuildingPicture(const QImage& original, const BuildingTurn& turn);
// The same, then scaled to `percent`.
QImage buildingPicture(const QImage& original, const BuildingTurn& turn, int percent);
// The building turned to `turn` about its centre, at its own scale. nullopt when it has no
// original or there is no memory for the turned picture.
std::optional<BuildingItem> turnedBuilding(const BuildingItem& building, const BuildingTurn& turn);
// The building at `percent` about its centre, turned as it is.
std::optional<BuildingItem> scaledBuilding(const BuildingItem& building, int percent);

namespace kinds {

// What town_item.h says of every item, for a building: its picture's rectangle, hit by its
// opaque pixels; its pictures are shared with the town's other copies of it.
std::vector<QRect> areas(const BuildingItem& building);
BuildingItem moved(BuildingItem building, QPoint delta);
bool contains(const BuildingItem& building, QPoint at);
QRect frame(const BuildingItem& building);
std::int64_t ownBytes(const BuildingItem& building);
std::int64_t sharedBytes(const BuildingItem& building);
void draw(QPainter& painter, const BuildingItem& building, const QRect& area, QImage* scratch);
// It is a picture laid down: drawing it changes nothing in the painter.
inline bool keepsPainter(const BuildingItem&) { return true; }
// Whether its picture is opaque or fully clear at every pixel (the palette keys only magenta).
bool drawsOnlyOpaque(const BuildingItem& building);
double drawingWork(const BuildingItem& building, QSize town);
// Its name in the building list, or "Building".
QString kindName(const BuildingItem& building);

// Its picture and bitmap are members named by content.
void namePictures(const BuildingItem& building, ItemPictureNamer& namer);
void describe(const BuildingItem& building, ItemJsonWriter& writer);
BuildingItem read(Kind<BuildingItem>, const QJsonObject& item, ItemMembers& members);
bool attachPictures(BuildingItem& building, const ItemMembers& members, LoadedPictures& pictures, QString& error);

} // namespace kinds

} // namespace burgolan
