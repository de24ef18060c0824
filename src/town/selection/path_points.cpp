#include "town/selection/path_points.h"

#include <QLineF>

namespace burgolan {

namespace {

// Nearer than this to a neighbour, a new point would only double it.
constexpr double kSamePoint = 0.5;

double distance(QPointF a, QPointF b)
{
    return QLineF(a, b).length();
}

} // namespace

std::optional<std::size_t> pointHandleAt(const PathItem& path, QPointF at, double scale, double reach)
{
    std::optional<std::size_t> nearest;
    double best = 0;
    for (std::size_t k = 0; k < path.points.size(); ++k) {
        const double screen = distance(path.points[k], at) * scale;
        if (screen <= reach && (!nearest || screen <= best)) {
            nearest = k;
            best = screen;
        }
    }
    return nearest;
}

double curveReach(const PathItem& path)
{
    // The same reach kinds::contains() hits the band with.
    return pathHalfWidth(path.style, path.filled()) + 1;
}

std::optional<PointInsertion> insertionOnCurve(const PathItem& path, QPointF at)
{
    if (path.points.size() >= std::size_t(kMaxPathPoints))
        return std::nullopt;
    const std::vector<CurveSpan>& spans = path.shape->spans;
    const NearestOnCurve nearest = nearestOnCurve(spans, at);
    if (nearest.distance < 0 || nearest.distance > curveReach(path))
        return std::nullopt;
    const std::vector<QPointF>& line = spans[nearest.span].line;
    if (distance(nearest.at, line.front()) < kSamePoint || distance(nearest.at, line.back()) < kSamePoint)
        return std::nullopt;
    return PointInsertion{nearest.span + 1, nearest.at};
}

PathItem withPointMoved(const PathItem& path, std::size_t index, QPointF to)
{
    PathItem moved = path;
    moved.points.at(index) = to;
    return reshaped(std::move(moved));
}

PathItem withPointInserted(const PathItem& path, const PointInsertion& insertion)
{
    PathItem grown = path;
    grown.points.insert(grown.points.begin() + std::ptrdiff_t(insertion.index), insertion.at);
    return reshaped(std::move(grown));
}

std::size_t fewestPoints(const PathItem& path)
{
    return path.closed ? 3 : 2;
}

std::optional<PathItem> withPointRemoved(const PathItem& path, std::size_t index)
{
    Q_ASSERT(index < path.points.size());
    if (path.points.size() <= fewestPoints(path))
        return std::nullopt;
    PathItem shorter = path;
    shorter.points.erase(shorter.points.begin() + std::ptrdiff_t(index));
    return reshaped(std::move(shorter));
}

} // namespace burgolan
