#include "core/grid/grid_moves.h"

#include <cmath>

namespace burgolan {

QPoint snappedDisplacement(QPoint anchor, QPoint dragged, const GridSnap& snap)
{
    return snappedToGrid(QPointF(anchor + dragged), snap.grid, snap.target) - anchor;
}

QSize gridArrowStep(const GridGeometry& grid)
{
    if (grid.shape == GridShape::Square)
        return {grid.cell, grid.cell};
    return {grid.cell, int(std::lround(grid.cell * std::sqrt(3.0) / 2.0))};
}

} // namespace burgolan
