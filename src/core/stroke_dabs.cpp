#include "core/stroke_dabs.h"

#include <algorithm>
#include <cmath>

namespace burgolan {

double dabSpacing(int radius)
{
    return std::max(1.0, 2.0 * std::max(0, radius) / 4.0);
}

std::vector<QPointF> joiningDabs(QPointF from, QPointF to, int radius, bool includeEnd)
{
    const QPointF step = to - from;
    const double length = std::hypot(step.x(), step.y());
    const int pieces = std::max(1, int(std::ceil(length / dabSpacing(radius))));
    std::vector<QPointF> dabs;
    dabs.reserve(std::size_t(pieces));
    // Whole-pixel centres, as the pointer gives: every dab then has the same outline, so the
    // band's edges stay smooth.
    for (int k = 1; k < pieces; ++k) {
        const QPointF at = from + step * (double(k) / pieces);
        dabs.emplace_back(std::round(at.x()), std::round(at.y()));
    }
    if (includeEnd)
        dabs.push_back(to);
    return dabs;
}

} // namespace burgolan
