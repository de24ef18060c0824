#pragma once
// The things placed on a town, each kept as what makes it repeatable, so that any part of it can
// be drawn again exactly as it was first drawn: a building's picture, a label's lettering as laid
// down, a brush stroke's dabs as painted, a stamped grid's look.
#include "core/grid/grid_paint.h"
#include "core/rotation/bmp_rotate.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

class QPainter;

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
    QImage picture;
    QPoint topLeft;
    QImage original{};
    BuildingTurn turn{};
    QString name{}; // as the building list calls it; may be empty
};

// The picture a building shows when `original` is turned by `turn`: exactly the pixels the
// Rotate menu and a scatter's turns give, always from the bitmap, never from an earlier turn.
// Null without memory.
QImage turnedBuildingPicture(const QImage& original, const BuildingTurn& turn);
// The building turned to `turn` about its centre. nullopt when it has no original or there is
// no memory for the turned picture.
std::optional<BuildingItem> turnedBuilding(const BuildingItem& building, const BuildingTurn& turn);

// Dabs of one radius and colours, in the order they were painted. The eraser's strokes are
// strokes in the town's background colour.
struct StrokeItem {
    QColor rim;
    QColor fill;
    double radius = 0;
    std::vector<QPointF> dabs;
};

// A label: what it says and how it is lettered, and the sheet its glyphs and halo were laid
// down on (the town's resolution fixes its pixels; it is drawn again from the sheet).
struct LabelItem {
    QString text;
    QFont font;
    QColor ink;
    int haloWidth = 0;
    QColor haloColor;
    QPointF topLeft;
    QImage sheet;      // Format_ARGB32_Premultiplied, transparent around the lettering
    QPoint sheetTopLeft;
};

// A grid stamped over the whole town.
struct GridItem {
    GridLook look;
    QSize town;
};

using TownItem = std::variant<BuildingItem, StrokeItem, LabelItem, GridItem>;

// The town pixels the item may colour, as a few rectangles (a stroke's merged along its dabs,
// never their bounding box).
std::vector<QRect> itemAreas(const TownItem& item);

// The item moved by `delta` town pixels (a grid stays where it is).
TownItem movedItem(const TownItem& item, QPoint delta);
// Whether town pixel `at` belongs to the item as a pointer sees it: a building's opaque pixels, a
// label's lettering box, a stroke's dabs. Never a grid.
bool itemContains(const TownItem& item, QPoint at);
// The rectangle around the item as a user sees it (a label's lettering box, not its halo sheet).
QRect itemFrame(const TownItem& item);

// The memory the item holds of its own while it is in the town (a building's pictures are shared
// with the town's other copies of it, and not counted).
std::int64_t itemBytes(const TownItem& item);
// The memory the item holds once it is out of the town (taken out, or replaced by another
// version): itemBytes() and a building's pictures too, which it may be the last to hold.
std::int64_t heldItemBytes(const TownItem& item);

// Draws the part of the item inside `area`; the painter must be clipped to `area`. Drawn in
// parts, an item leaves exactly the pixels it leaves drawn whole. `scratch` (if given) is memory
// to reuse for a layer across calls (a grid drawn band by band).
void drawItem(QPainter& painter, const TownItem& item, const QRect& area, QImage* scratch = nullptr);

// A long stroke is looked through a run of this many dabs at a time.
inline constexpr std::size_t kStrokeRun = 64;
// The rectangle each run of kStrokeRun dabs may colour, from run `from` on (the ones before it
// are kept in `runs`).
void strokeRuns(const StrokeItem& stroke, std::vector<QRect>& runs, std::size_t from = 0);
// drawItem() of a stroke, looking only through the runs that reach `area`: the same pixels.
void drawStrokeRuns(QPainter& painter, const StrokeItem& stroke, const std::vector<QRect>& runs, const QRect& area);

} // namespace burgolan
