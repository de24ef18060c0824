#pragma once
// A wall path's painted band as sight lines: its outer and inner outlines, the eraser's gaps
// left open.
#include "town/items/path_item.h"

#include <QPolygonF>
#include <QRect>

#include <vector>

namespace burgolan {

// The side of the squares of the town a path's band is traced in: a wall ring that fits one
// keeps its inner and outer outlines whole; a longer wall is outlined square by square, each
// piece closed along the square's sides, across the wall (where no token stands), so that sight
// is blocked just the same. A square's mask costs a byte a pixel while it is traced; squares the
// band does not reach are passed by.
inline constexpr int kWallSquare = 4096;

// The outlines (town pixels, within one pixel) of every pixel `path` paints inside `area`, drawn
// as the town draws it (its erased dabs cleared), holes and all, whatever its style says of sight.
std::vector<QPolygonF> paintedOutlines(const PathItem& path, const QRect& area, int square = kWallSquare);

} // namespace burgolan
