#pragma once
// What blocks the tokens' sight on a virtual tabletop, as closed outlines: the walls a map for
// one carries.
#include "town/items/town_items.h"
#include "town/items/town_layer.h"
#include "town/vtt/footprint_outlines.h"

#include <QPolygonF>
#include <QRect>

#include <functional>
#include <vector>

namespace burgolan {

// The closed outlines that block sight in `area` of the town (town pixels), from the items of the
// layers `included` says: every building's opaque footprint, and every path whose style blocks
// sight along its painted band, its erased gaps left open. Each is within one pixel of what it
// outlines, with nothing opaque outside it. A building that reaches into `area` gives its whole
// outline; a path's band is outlined inside `area` only. Buildings alike are outlined once, in
// `footprints` (a cache of this call's own when none is given). The outlines come in no
// particular order.
std::vector<QPolygonF> sightLines(const TownItems& items, const std::function<bool(LayerId)>& included,
                                  const QRect& area, FootprintCache* footprints = nullptr);

} // namespace burgolan
