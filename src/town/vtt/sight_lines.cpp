#include "town/vtt/sight_lines.h"
#include "town/vtt/wall_outlines.h"

#include <variant>

namespace burgolan {

std::vector<QPolygonF> sightLines(const TownItems& items, const std::function<bool(LayerId)>& included,
                                  const QRect& area, FootprintCache* footprints)
{
    FootprintCache own;
    FootprintCache& cache = footprints ? *footprints : own;
    std::vector<QPolygonF> lines;
    for (const TownLayer& layer : items.layers()) {
        if (!included(layer.id))
            continue;
        for (const ItemId id : items.itemsOfLayerNear(layer.id, area)) {
            const TownItem* item = items.find(id);
            if (const auto* building = std::get_if<BuildingItem>(item)) {
                const QPointF at(building->topLeft);
                for (const QPolygonF& outline : cache.outlinesOf(*building))
                    lines.push_back(outline.translated(at));
            } else if (const auto* path = std::get_if<PathItem>(item); path && path->style.blocksSight) {
                for (QPolygonF& outline : paintedOutlines(*path, area))
                    lines.push_back(std::move(outline));
            }
        }
    }
    return lines;
}

} // namespace burgolan
