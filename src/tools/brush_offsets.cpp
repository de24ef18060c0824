#include "tools/brush_offsets.h"

#include <algorithm>
#include <cmath>

namespace burgolan {

QPoint roughEdgeOffset(int brush_size, RandomSource& random)
{
    const double h = std::floor(std::max(brush_size, 0) / 2.0);
    const double r1 = random.next();
    const double r2 = random.next();
    const double r3 = random.next();
    const double r4 = random.next();
    int dx = static_cast<int>(std::floor(r1 * h)) + 1;
    int dy = static_cast<int>(std::floor(r2 * h)) + 1;
    if (std::floor(r3 * 100 + 1) <= 50)
        dx = -dx;
    if (std::floor(r4 * 100 + 1) <= 50)
        dy = -dy;
    return {dx, dy};
}

QPoint dragDabOffset(bool rough_edges, int brush_size, RandomSource& random)
{
    return rough_edges ? roughEdgeOffset(brush_size, random) : QPoint(0, 0);
}

} // namespace burgolan
