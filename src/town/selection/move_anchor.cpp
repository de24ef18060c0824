#include "town/selection/move_anchor.h"

namespace burgolan {

QPoint moveAnchor(const TownItem& item)
{
    if (const auto* path = std::get_if<PathItem>(&item); path && !path->points.empty())
        return path->points.front().toPoint();
    return itemFrame(item).topLeft();
}

} // namespace burgolan
