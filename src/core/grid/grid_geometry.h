#pragma once
// Where the lines of a square or hexagonal grid fall in the town, for the on-screen grid and the
// stamped one alike, so both draw the same lines.
//
// Coordinates name town pixel centres: a point (x, y) is the middle of pixel (x, y), and a line
// between whole points covers the pixels it passes through.
// Square cells: lines at x = offset.x + k * cell and y = offset.y + k * cell.
// Hexagons: pointy-top, `cell` pixels across their flat sides, which is also the distance between
// the centres of neighbours. Row r has centres at y = offset.y + r * 0.866 * cell (three quarters
// of a hexagon's height), odd rows shifted half a cell right; hexagon (0, 0) is centred on the
// offset. Corners are rounded to whole pixels from one lattice, so neighbours share each corner
// exactly and the hexagons tile without gaps.
#include <QLine>
#include <QPoint>
#include <QPointF>
#include <QRect>

#include <vector>

namespace burgolan {

enum class GridShape { Square, Hex };

inline constexpr int kMinGridCell = 4;
inline constexpr int kMaxGridCell = 1024;

struct GridGeometry {
    GridShape shape = GridShape::Square;
    int cell = 32; // town pixels, kMinGridCell..kMaxGridCell
    QPoint offset;
};

// The grid segments that may cross town rectangle `area` (each segment once; a few just
// outside may come too). The count follows the area, never the town.
std::vector<QLine> gridLines(const GridGeometry& grid, const QRect& area);

// The centre of hexagon (column, row), before rounding.
QPointF hexCentre(const GridGeometry& grid, int column, int row);

} // namespace burgolan
