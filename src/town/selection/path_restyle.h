#pragma once
// Restyling the selected paths from the Path Style window: each keeps its points and closing and
// takes the style and smoothness given.
#include "town/items/path_item.h"
#include "town/items/town_item.h"
#include "town/selection/item_selection.h"

#include <QString>

#include <utility>
#include <vector>

namespace burgolan {

class TownDocument;

// The first selected path, or nullptr.
const PathItem* firstSelectedPath(const TownDocument& document, const ItemSelection& selection);
// Whether any selected path is closed (its fill shows).
bool anySelectedPathClosed(const TownDocument& document, const ItemSelection& selection);

// The selected paths in `style` and `smoothness`, shaped again; those already so are left out.
std::vector<std::pair<ItemId, TownItem>> restyledPaths(const TownDocument& document, const ItemSelection& selection,
                                                       const PathStyle& style, int smoothness);
// Puts restyledPaths() into the town as one step "Path Style"; false when none changed.
bool restyleSelectedPaths(TownDocument& document, const ItemSelection& selection, const PathStyle& style,
                          int smoothness);

} // namespace burgolan
