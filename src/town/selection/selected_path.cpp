#include "town/selection/selected_path.h"

#include "town/selection/item_selection.h"
#include "town/town_document.h"

namespace burgolan {

ItemId onlySelectedPath(const TownDocument& document, const ItemSelection& selection)
{
    if (selection.ids().size() != 1)
        return 0;
    const ItemId id = selection.ids().front();
    const auto* path = std::get_if<PathItem>(document.items().find(id));
    return path && path->points.size() >= 2 ? id : 0;
}

} // namespace burgolan
