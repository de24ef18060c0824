#pragma once
// Where a town goes in a virtual tabletop's map: how many grid cells, how large a picture, and
// where a town pixel lands in grid units.
//
// The tabletops lay their grid from the picture's top-left corner, one cell every
// pixels_per_grid pixels. So that the town's own grid lines fall on those cell edges, the
// picture begins on one of the town's grid lines: before the town (or the chosen rectangle)
// comes `lead`, the part of a cell between the grid line at or before its corner and the corner
// (the grid offset's fraction of a cell, counted from the corner), filled with the background.
// The right and bottom are filled out to whole cells the same way. With the offset taken up in
// the picture itself, the map's origin is the picture's corner: map_origin is (0, 0) and a point
// is in grid units from that corner, which every importer reads alike (whether it subtracts
// map_origin from the walls or not). A hexagonal grid is laid out by its cell width, as
// the tabletops' square cells.
#include "core/grid/grid_geometry.h"

#include <QPointF>
#include <QRect>
#include <QSize>

#include <optional>

namespace burgolan {

struct VttLayout {
    QRect area;            // the town pixels shown, inside the town
    QPoint lead;           // town pixels of background before the area, left and top
    int ownCell = 0;       // town pixels per grid cell
    int pixelsPerGrid = 0; // picture pixels per grid cell
    QSize cells;           // the map's size in whole cells
    QSize pictureSize;     // cells * pixelsPerGrid
    QPoint leadOut;        // picture pixels of background before the town, left and top

    // Picture pixels per town pixel.
    double scale() const { return double(pixelsPerGrid) / ownCell; }
    // The map's corner in town pixels (it may lie outside the town).
    QPoint corner() const { return area.topLeft() - lead; }
    // A town point (pixel edges, as outlines are) in grid units from the map's corner.
    QPointF toGrid(QPointF town) const { return (town - QPointF(corner())) / ownCell; }
};

// The layout of `area` (empty for the whole town) of a town of `townSize`, whose grid is
// `grid` (its cell and offset are read; a hexagon counts its width), exported at
// `pixelsPerGrid` (0 for the grid's own cell, 1:1). None when the area misses the town or the
// cell is not a positive size.
std::optional<VttLayout> vttLayout(QSize townSize, QRect area, const GridGeometry& grid, int pixelsPerGrid);

} // namespace burgolan
