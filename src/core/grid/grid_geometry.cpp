#include "core/grid/grid_geometry.h"

#include <algorithm>
#include <cmath>

namespace burgolan {

namespace {

// The first k with start + k * step >= low.
long long firstStep(double start, double step, double low)
{
    return static_cast<long long>(std::ceil((low - start) / step));
}

void squareLines(const GridGeometry& grid, const QRect& area, std::vector<QLine>& lines)
{
    const int cell = grid.cell;
    for (long long k = firstStep(grid.offset.x(), cell, area.left());; ++k) {
        const long long x = grid.offset.x() + k * cell;
        if (x > area.right())
            break;
        lines.emplace_back(int(x), area.top(), int(x), area.bottom());
    }
    for (long long k = firstStep(grid.offset.y(), cell, area.top());; ++k) {
        const long long y = grid.offset.y() + k * cell;
        if (y > area.bottom())
            break;
        lines.emplace_back(area.left(), int(y), area.right(), int(y));
    }
}

// Hexagon corners and centres sit on one lattice: i steps half a cell across, j steps a quarter
// of a hexagon's height (half its side) down.
struct HexLattice {
    double originX, originY, halfCell, quarterHeight;
    QPoint at(long long i, long long j) const
    {
        return {int(std::floor(originX + i * halfCell + 0.5)), int(std::floor(originY + j * quarterHeight + 0.5))};
    }
};

HexLattice latticeOf(const GridGeometry& grid)
{
    const double side = grid.cell / std::sqrt(3.0);
    return {double(grid.offset.x()), double(grid.offset.y()), grid.cell / 2.0, side / 2.0};
}

void hexLines(const GridGeometry& grid, const QRect& area, std::vector<QLine>& lines)
{
    const HexLattice lattice = latticeOf(grid);
    const double rowStep = 3 * lattice.quarterHeight;
    const double radius = 2 * lattice.quarterHeight;
    // Rows and columns whose hexagons reach into the area (a row's hexagon reaches a side and a
    // half-cell shift beyond its centre).
    const long long firstRow = firstStep(lattice.originY, rowStep, area.top() - radius - 1);
    const QRect reach = area.adjusted(-1, -1, 1, 1);
    for (long long r = firstRow;; ++r) {
        const double centreY = lattice.originY + r * rowStep;
        if (centreY - radius > area.bottom() + 1)
            break;
        const long long shift = r & 1;
        const long long firstColumn = firstStep(lattice.originX + shift * lattice.halfCell, grid.cell,
                                                area.left() - grid.cell - 1);
        for (long long c = firstColumn;; ++c) {
            const long long i = 2 * c + shift;
            const long long j = 3 * r;
            const double centreX = lattice.originX + i * lattice.halfCell;
            if (centreX - grid.cell > area.right() + 1)
                break;
            // Each hexagon owns its left side and its two upper sides; the others belong to its
            // neighbours, so every side is listed once.
            const QPoint lowerLeft = lattice.at(i - 1, j + 1);
            const QPoint upperLeft = lattice.at(i - 1, j - 1);
            const QPoint top = lattice.at(i, j - 2);
            const QPoint upperRight = lattice.at(i + 1, j - 1);
            for (const QLine& side : {QLine(lowerLeft, upperLeft), QLine(upperLeft, top), QLine(top, upperRight)}) {
                const QRect box = QRect(side.p1(), side.p2()).normalized();
                if (box.intersects(reach))
                    lines.push_back(side);
            }
        }
    }
}

} // namespace

std::vector<QLine> gridLines(const GridGeometry& grid, const QRect& area)
{
    std::vector<QLine> lines;
    if (area.isEmpty() || grid.cell < kMinGridCell || grid.cell > kMaxGridCell)
        return lines;
    if (grid.shape == GridShape::Square)
        squareLines(grid, area, lines);
    else
        hexLines(grid, area, lines);
    return lines;
}

QPointF hexCentre(const GridGeometry& grid, int column, int row)
{
    const HexLattice lattice = latticeOf(grid);
    return {lattice.originX + (2.0 * column + (row & 1)) * lattice.halfCell, lattice.originY + 3.0 * row * lattice.quarterHeight};
}

} // namespace burgolan
