#include "core/placement.h"

#include "core/int16.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace burgolan {

namespace {

// Rounds halves to even and saturates to [lo, hi]; NaN gives 0.
int roundedClamped(double value, double lo, double hi)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(roundHalfEven(value), lo, hi));
}

} // namespace

AnchorMode nextAnchorMode(AnchorMode anchor)
{
    const int next = anchor + 1;
    return next >= 5 ? AnchorTopLeft : AnchorMode(next);
}

QPointF anchoredPosition(double x, double y, AnchorMode anchor, QSize image)
{
    switch (anchor) {
    case AnchorTopRight:
        x -= image.width();
        break;
    case AnchorBottomRight:
        x -= image.width();
        y -= image.height();
        break;
    case AnchorBottomLeft:
        y -= image.height();
        break;
    default:
        break;
    }
    if (x < 0)
        x = 0;
    if (y < 0)
        y = 0;
    return {x, y};
}

QPoint anchoredTopLeft(double x, double y, AnchorMode anchor, QSize image)
{
    const QPointF p = anchoredPosition(x, y, anchor, image);
    return {roundedClamped(p.x(), INT_MIN, INT_MAX), roundedClamped(p.y(), INT_MIN, INT_MAX)};
}

bool scatterShouldPlace(double x, double y, int last_x, int last_y, QSize image, int gx, int gy)
{
    // In double, so no sum can overflow.
    const double reachX = double(image.width()) + gx;
    const double reachY = double(image.height()) + gy;
    return x > last_x + reachX - 2 || x < last_x - reachX + 2
        || y > last_y + reachY - 2 || y < last_y - reachY + 2;
}

ScatterGaps drawGaps(bool no_gap, RandomSource& random)
{
    if (no_gap)
        return {};
    // Int(4 * r + 1) written as Int(4 * r) + 1: 4 * r is exact, whereas adding 1 can round a
    // draw just below 1 up to 5.
    const double r1 = random.next();
    const double r2 = random.next();
    return {static_cast<int>(std::floor(4 * r1)) + 1, static_cast<int>(std::floor(4 * r2)) + 1};
}

std::optional<int> randomBuildingIndex(int last_building_index, RandomSource& random)
{
    if (last_building_index < 0)
        return std::nullopt;
    if (last_building_index == 0)
        return 0;
    const double L = static_cast<float>(last_building_index);
    const int index = static_cast<int>(std::floor(L * random.next() + 1));
    return std::min(index, last_building_index);
}

std::optional<int> randomMarkedIndex(const std::vector<int>& marked, RandomSource& random)
{
    if (marked.empty())
        return std::nullopt;
    const auto n = marked.size();
    return marked[std::min(n - 1, std::size_t(double(n) * random.next()))];
}

ScatterStep scatterStep(double x, double y, QPoint last, QSize image, bool no_gap,
                        int last_building_index, RandomSource& random, const std::vector<int>& marked)
{
    const ScatterGaps gaps = drawGaps(no_gap, random);
    ScatterStep step;
    if (!scatterShouldPlace(x, y, last.x(), last.y(), image, gaps.gx, gaps.gy))
        return step;
    step.place = true;
    step.newLast = {saturatingInt16(x), saturatingInt16(y)};
    step.index = marked.empty() ? randomBuildingIndex(last_building_index, random) : randomMarkedIndex(marked, random);
    return step;
}

} // namespace burgolan
