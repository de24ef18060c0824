#include "town/vtt/sight_lines.h"
#include "town/vtt/wall_outlines.h"

#include <unordered_map>
#include <variant>

namespace burgolan {

std::vector<QPolygonF> sightLines(const TownItems& items, const std::function<bool(LayerId)>& included,
                                  const QRect& area, FootprintCache* footprints)
{
    FootprintCache own;
    FootprintCache& cache = footprints ? *footprints : own;
    std::unordered_map<LayerId, bool> takes;
    for (const TownLayer& layer : items.layers())
        takes[layer.id] = included(layer.id);
    // The items as kept, in no order: walls need none, and walking the drawing order (or the
    // index, which merges its cells' lists one by one) costs a look-up or more per item.
    std::vector<QPolygonF> lines;
    lines.reserve(items.count()); // about one a building: growing the list would fault it in again and again
    items.forEachPlaced([&](const PlacedItem& placed) {
        if (!takes[placed.layer])
            return;
        if (const auto* building = std::get_if<BuildingItem>(&placed.item)) {
            if (!kinds::frame(*building).intersects(area))
                return;
            const QPointF at(building->topLeft);
            for (const QPolygonF& outline : cache.outlinesOf(*building)) {
                // Made in one pass: translated() would copy the corners, then move them.
                QPolygonF& placedOutline = lines.emplace_back();
                placedOutline.reserve(outline.size());
                for (const QPointF& corner : outline)
                    placedOutline.append(corner + at);
            }
        } else if (const auto* path = std::get_if<PathItem>(&placed.item); path && path->style.blocksSight) {
            for (QPolygonF& outline : paintedOutlines(*path, area))
                lines.push_back(std::move(outline));
        }
    });
    return lines;
}

} // namespace burgolan
