#pragma once
// Drawing a grid: its look, and the painting shared by the on-screen grid and the stamp.
#include "core/grid/grid_geometry.h"

#include <QColor>
#include <QImage>

class QPainter;

namespace burgolan {

struct GridLook {
    GridGeometry geometry;
    QColor colour = Qt::black;
    int opacity = 50; // percent, 0..100
};

// Below this many view pixels per cell a grid is too dense to read and is not drawn on screen.
inline constexpr double kMinGridSpacing = 4.0;

// Paints the grid lines that show in `view` (device pixels of `painter`, whose town is `zoom`
// view pixels per town pixel) as one-pixel lines. Lines are laid down opaque first and then
// blended at the opacity, so crossings are no darker than the lines.
void paintGrid(QPainter& painter, const GridLook& grid, const QRect& view, double zoom);

// How far (view pixels) a layer must reach past what it shows so that no slanted grid line
// through it is cut: a cell at `zoom`, and a little more. Cut, a slanted line is stepped from
// the cut, and the same line would come out a pixel apart on layers of different extents.
int gridLineReach(int cell, double zoom);

// The first half of paintGrid: the lines that show in `view`, opaque, into `layer`, whose
// pixel (0, 0) is view pixel view.topLeft(). The layer is left as it was elsewhere.
void drawGridLines(QImage& layer, const GridLook& grid, const QRect& view, double zoom);

} // namespace burgolan
