#pragma once
// How a snapped move goes on a grid: the displacement of a drag that puts the dragged item on a
// grid point, and the step of the arrow keys.
#include "core/grid/grid_snap.h"

#include <QPoint>
#include <QSize>

namespace burgolan {

// The displacement that takes `anchor` (a point of the dragged item) to the grid point nearest
// where the drag's own displacement `dragged` would take it.
QPoint snappedDisplacement(QPoint anchor, QPoint dragged, const GridSnap& snap);

// One arrow key's step on `grid`: a square cell's width across and height down; for hexagons
// the spacing of neighbouring centres, a cell across and a row (three quarters of a hexagon's
// height, rounded to a pixel) down.
QSize gridArrowStep(const GridGeometry& grid);

} // namespace burgolan
