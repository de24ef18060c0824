#pragma once
// The point of an item that a snapped move puts on the grid.
#include "town/items/town_item.h"

#include <QPoint>

namespace burgolan {

// A path's first point (the one its drawing began at, rounded to a pixel); the top-left corner
// of the frame around any other item (a building's picture, a label's lettering box).
QPoint moveAnchor(const TownItem& item);

} // namespace burgolan
