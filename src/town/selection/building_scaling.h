#pragma once
// The selected buildings at another scale, each about its centre and turned as it is.
#include "town/selection/item_selection.h"

namespace burgolan {

class TownDocument;

// The selected buildings (those kept with their bitmaps) at `percent`, one undo step "Building
// Scale"; false when none changed.
bool scaleSelectedBuildings(TownDocument& document, const ItemSelection& selection, int percent);
// Each selected building a scale step up or down from its own ([ and ]), one undo step.
bool stepSelectedBuildings(TownDocument& document, const ItemSelection& selection, bool up);
// Whether the selection holds a building that can be scaled.
bool selectionHasScalableBuilding(const TownDocument& document, const ItemSelection& selection);

} // namespace burgolan
