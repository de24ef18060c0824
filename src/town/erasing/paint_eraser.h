#pragma once
// What the eraser takes off where it passes: the paint of the strokes and paths of one layer
// (never a building, a label or a picture), kept with each as erased dabs; where no stroke or
// path of that layer lies, the town's background colour goes into the base, under everything.
#include "town/items/town_items.h"

#include <QPointF>

#include <utility>
#include <vector>

namespace burgolan {

struct Erasing {
    std::vector<std::pair<ItemId, TownItem>> erased; // each touched item, its new dabs added
    std::vector<QPointF> overBase;                   // the dabs that touched none of them
};

// The eraser's dabs of `radius` at `centres` over the items of `layer`.
Erasing eraseOnLayer(const TownItems& items, LayerId layer, const std::vector<QPointF>& centres, double radius);

// Whether a dab of `radius` at `centre` touches the item's paint (a stroke's dabs, a path's band
// or inside); false for every other kind, and for the eraser's own strokes in the base.
bool dabTouchesPaint(const TownItem& item, QPointF centre, double radius);

} // namespace burgolan
