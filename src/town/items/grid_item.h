#pragma once
// A grid stamped over the whole town (File > Stamp Grid into Town), in the look it had on screen.
#include "core/grid/grid_paint.h"
#include "town/items/item_kind.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

namespace burgolan {

struct GridItem {
    static constexpr char kJsonKind[] = "grid";

    GridLook look;
    QSize town;
};

namespace kinds {

// What town_item.h says of every item, for a grid: the pixels under its lines; it stays where it
// is, has no frame and is never hit. Drawn band by band into `scratch` (if given).
std::vector<QRect> areas(const GridItem& grid);
GridItem moved(GridItem grid, QPoint delta);
bool contains(const GridItem& grid, QPoint at);
QRect frame(const GridItem& grid);
std::int64_t ownBytes(const GridItem& grid);
std::int64_t sharedBytes(const GridItem& grid);
void draw(QPainter& painter, const GridItem& grid, const QRect& area, QImage* scratch);
// Drawing it sets the painter's pen, brush or layer: it is drawn in a state of its own.
inline bool keepsPainter(const GridItem&) { return false; }
// Its lines are laid over at the grid's opacity.
inline bool drawsOnlyOpaque(const GridItem&) { return false; }
double drawingWork(const GridItem& grid, QSize town);
QString kindName(const GridItem& grid);

// Its look and the town it lies over are written out; it has no pictures.
void namePictures(const GridItem& grid, ItemPictureNamer& namer);
void describe(const GridItem& grid, ItemJsonWriter& writer);
GridItem read(Kind<GridItem>, const QJsonObject& item, ItemMembers& members);
bool attachPictures(GridItem& grid, const ItemMembers& members, LoadedPictures& pictures, QString& error);

} // namespace kinds

} // namespace burgolan
