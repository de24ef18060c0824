#include "town/vtt/player_walls.h"

#include "town/town_document.h"
#include "town/vtt/sight_lines.h"

namespace burgolan {

std::vector<QPolygonF> playerWalls(const TownDocument& town, const QRect& area)
{
    const TownItems& items = town.items();
    const QRect shown = area.isEmpty() ? QRect(QPoint(0, 0), town.size()) : area & QRect(QPoint(0, 0), town.size());
    // The layers of the players' picture: what they cannot see cannot stop their sight.
    return sightLines(items, [&items](LayerId id) {
        const TownLayer* layer = items.findLayer(id);
        return layer && layer->look.visible && !layer->look.gameMasterOnly;
    }, shown);
}

} // namespace burgolan
