#pragma once
// The path a command along a path works on (Text Along Path, Line the Street).
#include "town/items/item_index.h"

namespace burgolan {

class ItemSelection;
class TownDocument;

// The selection's only item, when it is a path of two points or more; 0 otherwise.
ItemId onlySelectedPath(const TownDocument& document, const ItemSelection& selection);

} // namespace burgolan
