#pragma once
// The random displacement of a dab painted while dragging with rough edges on.
#include "core/random_source.h"

#include <QPoint>

namespace burgolan {

// Four draws r1..r4 in this order, with h = floor(brush_size / 2):
//   dx = floor(r1 * h) + 1,  dy = floor(r2 * h) + 1,
//   floor(r3 * 100 + 1) <= 50 negates dx,  floor(r4 * 100 + 1) <= 50 negates dy.
// Each offset is never 0: exactly +-1 for brush sizes 0 and 1, +-1..+-h otherwise.
// A negative brush size counts as 0.
QPoint roughEdgeOffset(int brush_size, RandomSource& random);

// The offset of a dragged dab: roughEdgeOffset when rough_edges is on, otherwise (0, 0)
// without drawing anything.
QPoint dragDabOffset(bool rough_edges, int brush_size, RandomSource& random);

} // namespace burgolan
