#include "core/grid/grid_snap.h"

#include <cmath>
#include <limits>

namespace burgolan {

namespace {

QPoint squareSnap(QPointF at, const GridGeometry& grid, SnapTarget target)
{
    const double half = target == SnapTarget::Centres ? grid.cell / 2.0 : 0;
    const auto along = [&](double v, int offset) {
        return int(std::lround(std::round((v - offset - half) / grid.cell) * grid.cell + offset + half));
    };
    return QPoint(along(at.x(), grid.offset.x()), along(at.y(), grid.offset.y()));
}

// The lattice grid_geometry.cpp draws hexagons from: i steps half a cell across, j a quarter of
// a hexagon's height down; centres at (2c + row parity, 3r), corners around them.
QPoint hexSnap(QPointF at, const GridGeometry& grid, SnapTarget target)
{
    const double halfCell = grid.cell / 2.0;
    const double quarterHeight = grid.cell / std::sqrt(3.0) / 2.0;
    const auto point = [&](long long i, long long j) {
        return QPoint(int(std::floor(grid.offset.x() + i * halfCell + 0.5)),
                      int(std::floor(grid.offset.y() + j * quarterHeight + 0.5)));
    };
    const long long row = std::llround((at.y() - grid.offset.y()) / (3 * quarterHeight));
    QPoint best;
    double bestDistance = std::numeric_limits<double>::max();
    const auto consider = [&](QPoint p) {
        const double d = std::hypot(p.x() - at.x(), p.y() - at.y());
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    };
    for (long long r = row - 1; r <= row + 1; ++r) {
        const long long shift = r & 1;
        const long long column = std::llround((at.x() - grid.offset.x() - shift * halfCell) / grid.cell);
        for (long long c = column - 1; c <= column + 1; ++c) {
            const long long i = 2 * c + shift;
            const long long j = 3 * r;
            if (target == SnapTarget::Centres) {
                consider(point(i, j));
                continue;
            }
            for (const auto& [di, dj] : {std::pair{0, -2}, {1, -1}, {1, 1}, {0, 2}, {-1, 1}, {-1, -1}})
                consider(point(i + di, j + dj));
        }
    }
    return best;
}

} // namespace

QPoint snappedToGrid(QPointF at, const GridGeometry& grid, SnapTarget target)
{
    return grid.shape == GridShape::Square ? squareSnap(at, grid, target) : hexSnap(at, grid, target);
}

} // namespace burgolan
