#pragma once
// What the eraser takes off where it passes: the paint of the topmost stroke or path of one
// layer under each dab (never a building, a label or a picture, nor the ground over the whole
// town), kept with it as erased dabs; where no stroke or path of that layer lies, the town's
// background colour goes into the base, under everything.
#include "town/items/town_items.h"

#include <QPointF>

#include <utility>
#include <vector>

namespace burgolan {

struct Erasing {
    std::vector<std::pair<ItemId, TownItem>> erased; // each touched item, its new dabs added
    std::vector<QPointF> overBase;                   // the dabs that touched none of them
};

// The eraser's dabs of `radius` at `centres` over the items of `layer` on a town of `town` size.
Erasing eraseOnLayer(const TownItems& items, QSize town, LayerId layer, const std::vector<QPointF>& centres,
                     double radius);
// Whether the item is an area over the whole town: the ground Fill Ground lays.
bool coversTown(const TownItem& item, QSize town);

// Whether a dab of `radius` at `centre` touches the item's paint (a stroke's dabs, a path's band
// or inside); false for every other kind, and for the eraser's own strokes in the base.
bool dabTouchesPaint(const TownItem& item, QPointF centre, double radius);

} // namespace burgolan
