#pragma once
// The walls of a tabletop map: what blocks sight on the layers the players see (visible, not the
// game master's), in a part of the town.
#include <QPolygonF>
#include <QRect>

#include <vector>

namespace burgolan {

class TownDocument;

// Closed outlines in town pixels of `area` (empty for the whole town).
std::vector<QPolygonF> playerWalls(const TownDocument& town, const QRect& area);

} // namespace burgolan
