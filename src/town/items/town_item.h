#pragma once
// The things placed on a town, each kept as what makes it repeatable, so that any part of it can
// be drawn again exactly as it was first drawn: a building's picture, a label's lettering as laid
// down, a brush stroke's dabs as painted, a stamped grid's look, a placed picture as read.
//
// Each kind lives in a file pair of its own (the struct, and its functions in namespace `kinds`,
// see item_kind.h); TownItem below is the one place that registers them. The functions here
// dispatch with std::visit and no fallback, and the town file's reader takes its table of kinds
// from the variant, so a kind with a function left out does not compile.
#include "town/items/building_item.h"
#include "town/items/grid_item.h"
#include "town/items/label_item.h"
#include "town/items/path_item.h"
#include "town/items/picture_item.h"
#include "town/items/stroke_item.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <variant>
#include <vector>

class QPainter;

namespace burgolan {

using TownItem = std::variant<BuildingItem, StrokeItem, LabelItem, GridItem, PictureItem, PathItem>;

// The town pixels the item may colour, as a few rectangles (a stroke's merged along its dabs,
// never their bounding box).
std::vector<QRect> itemAreas(const TownItem& item);

// The item moved by `delta` town pixels (a grid stays where it is).
TownItem movedItem(const TownItem& item, QPoint delta);
// Whether town pixel `at` belongs to the item as a pointer sees it: a building's opaque pixels, a
// label's lettering box, a stroke's dabs, a placed picture's visible pixels. Never a grid.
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
// Whether drawItem() leaves the painter as it found it (a picture laid down), so that many items
// may share one painter state: saving one costs more than drawing a small building.
bool drawingKeepsPainter(const TownItem& item);
// Whether every pixel the item colours it colours opaque: drawn once more over the town, it leaves
// exactly what it leaves drawn over everything else (brought to the front, it is simply drawn).
bool drawsOnlyOpaque(const TownItem& item);

// What the status bar calls the item: a building's name (or "Building"), Label "its text",
// "Stroke", "Grid", "Picture".
QString itemKindName(const TownItem& item);

} // namespace burgolan
