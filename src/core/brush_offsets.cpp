#include "core/brush_offsets.h"

#include <algorithm>
#include <cmath>

namespace burgolan {

namespace {

// floor(r * h) for r in [0, 1), held below h in case the product rounds up to h.
int step(double r, double h)
{
    return h < 1 ? 0 : static_cast<int>(std::min(std::floor(r * h), h - 1));
}

} // namespace

QPoint roughEdgeOffset(int brush_size, RandomSource& random)
{
    const double h = std::floor(std::max(brush_size, 0) / 2.0);
    const double r1 = random.next();
    const double r2 = random.next();
    const double r3 = random.next();
    const double r4 = random.next();
    int dx = step(r1, h) + 1;
    int dy = step(r2, h) + 1;
    // floor(r * 100 + 1) <= 50 holds exactly when r < 0.5; comparing r itself avoids the
    // rounding of r * 100 + 1 for draws a hair below 0.5.
    if (r3 < 0.5)
        dx = -dx;
    if (r4 < 0.5)
        dy = -dy;
    return {dx, dy};
}

QPoint dragDabOffset(bool rough_edges, int brush_size, RandomSource& random)
{
    return rough_edges ? roughEdgeOffset(brush_size, random) : QPoint(0, 0);
}

} // namespace burgolan
