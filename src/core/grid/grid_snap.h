#pragma once
// Snapping to the grid: the grid point nearest a town point, a cell's corner or its centre, on
// square and hexagonal grids alike, at the very pixels the grid's lines are drawn from.
#include "core/grid/grid_geometry.h"

#include <QPoint>
#include <QPointF>

namespace burgolan {

enum class SnapTarget { Corners, Centres };

// A grid with what its points are: what placed points snap to.
struct GridSnap {
    GridGeometry grid;
    SnapTarget target = SnapTarget::Corners;
};

QPoint snappedToGrid(QPointF at, const GridGeometry& grid, SnapTarget target);

} // namespace burgolan
