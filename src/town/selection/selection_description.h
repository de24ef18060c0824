#pragma once
// What the selection is, in the status bar's words.
#include "town/selection/item_selection.h"

#include <QString>

namespace burgolan {

// "Red Tile House at 120, 80", "Label "Mill Street" at 10, 4", "2 items", or empty.
QString describeSelection(const ItemSelection& selection);

} // namespace burgolan
