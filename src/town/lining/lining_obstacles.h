#pragma once
// What a house lining a street must not cover: the band of another path (a crossing road, the
// river, a wall) or another building. A filled area (a field, the ground Fill Ground lays) is
// ground that houses stand on, so it never blocks; neither do strokes, labels, pictures or grids.
#include "town/items/building_item.h"
#include "town/items/item_index.h"
#include "town/items/path_item.h"

namespace burgolan {

class TownItems;

// Whether `house`'s opaque pixels would lie on `path`'s band (where the eraser has not taken it
// off). Always false for a filled area.
bool coversBand(const BuildingItem& house, const PathItem& path);

// Whether `house` would cover the band of a path other than `street`, or another building's
// opaque pixels, among the items of the layers that show. Only the items near the house are
// looked at (the town's spatial index).
bool liningBlocked(const TownItems& items, ItemId street, const BuildingItem& house);

} // namespace burgolan
