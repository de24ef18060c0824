#include "town/items/path_item.h"

#include "town/changed_rects.h"
#include "town/items/drawing_work.h"

#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace burgolan {

namespace {

// An area's inside is counted in squares of this side, those its outline reaches into.
constexpr int kInsideSquare = 256;

QRectF lineBounds(const std::vector<QPointF>& line)
{
    double left = line.front().x(), right = left, top = line.front().y(), bottom = top;
    for (const QPointF& p : line) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// The pixels within `reach` of `bounds`, one more for the smoothed edge.
QRect reachAround(const QRectF& bounds, double reach)
{
    const QRectF around = bounds.adjusted(-reach - 1, -reach - 1, reach + 1, reach + 1);
    return QRect(QPoint(int(std::floor(around.left())), int(std::floor(around.top()))),
                 QPoint(int(std::ceil(around.right())), int(std::ceil(around.bottom()))));
}

// How far a span's band reaches beyond its curve: square ends stick out at their corners.
double spanReach(const PathItem& path)
{
    return pathHalfWidth(path.style, path.filled()) * std::sqrt(2.0) + 1;
}

using SpanKey = std::tuple<double, double, double, double, std::size_t>;

SpanKey keyOf(const CurveSpan& span)
{
    const QPointF a = span.line.front();
    const QPointF b = span.line.back();
    return {a.x(), a.y(), b.x(), b.y(), span.line.size()};
}

// A solid band's span draws the same wherever it starts along the curve; a dashed one's dashes
// follow from where it starts.
bool sameLine(const CurveSpan& a, const CurveSpan& b, bool dashed)
{
    return a.line == b.line && (!dashed || a.startLength == b.startLength);
}

// Spans of `from` that `in` has not, each with the rectangle it reaches.
void spansMissing(const PathItem& from, const PathItem& in, std::vector<QRect>& out, QRectF& bounds)
{
    std::multimap<SpanKey, const CurveSpan*> there;
    for (const CurveSpan& span : in.shape->spans)
        there.emplace(keyOf(span), &span);
    for (std::size_t k = 0; k < from.shape->spans.size(); ++k) {
        const CurveSpan& span = from.shape->spans[k];
        const auto [first, last] = there.equal_range(keyOf(span));
        const bool found = std::any_of(first, last, [&](const auto& entry) { return sameLine(*entry.second, span, from.style.dashed()); });
        if (!found) {
            out.push_back(from.shape->reaches[k]);
            bounds |= lineBounds(span.line);
        }
    }
}

} // namespace

bool PathItem::sameAs(const PathItem& other) const
{
    return points == other.points && smoothness == other.smoothness && closed == other.closed && style == other.style;
}

double pathHalfWidth(const PathStyle& style, bool filled)
{
    return filled ? style.edgeWidth / 2 : style.width / 2 + style.edgeWidth;
}

PathItem reshaped(PathItem path)
{
    auto shape = std::make_shared<PathShape>();
    shape->spans = curveSpans(path.points, path.smoothness, path.loops());
    const double reach = spanReach(path);
    for (const CurveSpan& span : shape->spans) {
        shape->reaches.push_back(reachAround(lineBounds(span.line), reach));
        shape->bounds |= shape->reaches.back();
    }
    if (path.filled()) {
        shape->outline.setFillRule(Qt::WindingFill);
        shape->outline.moveTo(shape->spans.front().line.front());
        for (const CurveSpan& span : shape->spans)
            for (std::size_t k = 1; k < span.line.size(); ++k)
                shape->outline.lineTo(span.line[k]);
        shape->outline.closeSubpath();
        shape->polygon = shape->outline.toFillPolygon();
    }
    if (path.points.size() == 1) // a lone point is a dot
        shape->bounds = reachAround(QRectF(path.points.front(), QSizeF(0, 0)), reach);
    path.shape = std::move(shape);
    return path;
}

std::vector<QRect> pathChangedAreas(const PathItem& before, const PathItem& after)
{
    const std::vector<QRect> erased = erasedChange(before.erased, after.erased);
    // An erased path is drawn through a sheet of its own, which smooths its edges over the town
    // a little differently: only between two erased versions does the rest stay as it was.
    if (!erased.empty() && before.sameAs(after) && !before.erased.empty() && !after.erased.empty())
        return mergeNeighbours(erased); // only more paint taken off, or given back
    if (!erased.empty()) { // reshaped and erased at once, or erased for the first time: all of it
        std::vector<QRect> all = kinds::areas(before);
        const std::vector<QRect> now = kinds::areas(after);
        all.insert(all.end(), now.begin(), now.end());
        return all;
    }
    if (before.style != after.style || before.loops() != after.loops() || before.filled() != after.filled()
        || before.points.size() < 2 || after.points.size() < 2) {
        std::vector<QRect> all = kinds::areas(before);
        const std::vector<QRect> now = kinds::areas(after);
        all.insert(all.end(), now.begin(), now.end());
        return all;
    }
    std::vector<QRect> changed;
    QRectF swept;
    spansMissing(before, after, changed, swept);
    spansMissing(after, before, changed, swept);
    // An area's inside changes between its old outline and its new one.
    if (after.filled() && !swept.isNull())
        changed.push_back(reachAround(swept, spanReach(after)));
    return mergeNeighbours(changed);
}

bool paintNear(const PathItem& path, QPointF centre, double distance)
{
    const PathShape& shape = *path.shape;
    if (path.filled() && shape.outline.contains(centre))
        return true;
    const double reach = pathHalfWidth(path.style, path.filled()) + distance;
    if (path.points.size() == 1)
        return std::hypot(centre.x() - path.points[0].x(), centre.y() - path.points[0].y()) <= reach;
    const QRectF near(centre - QPointF(distance, distance), centre + QPointF(distance, distance));
    for (std::size_t k = 0; k < shape.spans.size(); ++k) {
        if (!QRectF(shape.reaches[k]).intersects(near))
            continue;
        const std::vector<QPointF>& line = shape.spans[k].line;
        for (std::size_t j = 1; j < line.size(); ++j)
            if (distanceToSegment(centre, line[j - 1], line[j]) <= reach)
                return true;
    }
    return false;
}

namespace kinds {

std::vector<QRect> areas(const PathItem& path)
{
    const PathShape& shape = *path.shape;
    std::vector<QRect> reached = shape.reaches;
    if (path.points.size() == 1)
        reached.push_back(shape.bounds);
    if (path.filled() && !shape.outline.isEmpty()) {
        const QRect inside = shape.outline.boundingRect().toAlignedRect();
        for (int y = inside.top(); y <= inside.bottom(); y += kInsideSquare)
            for (int x = inside.left(); x <= inside.right(); x += kInsideSquare) {
                const QRect square = QRect(x, y, kInsideSquare, kInsideSquare) & inside.adjusted(0, 0, 1, 1);
                if (shape.outline.intersects(QRectF(square)))
                    reached.push_back(square);
            }
    }
    return mergeNeighbours(reached);
}

PathItem moved(PathItem path, QPoint delta)
{
    for (QPointF& p : path.points)
        p += delta;
    path.erased.move(delta);
    // Worked out again from the moved points, so that it draws as the same points read back do.
    return reshaped(std::move(path));
}

bool contains(const PathItem& path, QPoint at)
{
    const QPointF centre(at.x() + 0.5, at.y() + 0.5);
    return path.shape->bounds.contains(at) && !erasedAt(path.erased, centre) && paintNear(path, centre, 1);
}

QRect frame(const PathItem& path)
{
    return path.shape->bounds;
}

std::int64_t ownBytes(const PathItem& path)
{
    std::int64_t bytes = std::int64_t(path.points.size() * sizeof(QPointF));
    for (const CurveSpan& span : path.shape->spans)
        bytes += std::int64_t(span.line.size() * sizeof(QPointF) + sizeof(CurveSpan) + sizeof(QRect));
    bytes += std::int64_t(path.erased.dabCount() * sizeof(QPointF));
    bytes += std::int64_t(path.shape->polygon.size()) * std::int64_t(sizeof(QPointF));
    return bytes + std::int64_t(path.shape->outline.elementCount()) * 24;
}

std::int64_t sharedBytes(const PathItem&)
{
    return 0;
}

double drawingWork(const PathItem& path, QSize town)
{
    // Measured with kinds::draw on a 4000 x 4000 town (RelWithDebInfo): a band costs about 300 ns
    // for each pixel of its length (the smoothed edges of a band and its edges, 4 to 2000 pixels
    // wide) and 4 to 8 ns for each pixel it covers; an area's inside 0.3 to 0.8 ns a pixel, with
    // or without a pattern. Every dash is a band of its own, with its ends.
    constexpr double kPieceWork = 40;
    constexpr double kLengthWork = 300;
    constexpr double kBandPixelWork = 6;
    constexpr double kInsidePixelWork = 1;
    const QRect townRect(QPoint(0, 0), town);
    const PathStyle& style = path.style;
    const double side = 2 * pathHalfWidth(style, path.filled()) + 2;
    double work = kItemWork;
    for (std::size_t k = 0; k < path.shape->spans.size(); ++k) {
        const CurveSpan& span = path.shape->spans[k];
        work += kPieceWork * double(span.line.size());
        if (!path.shape->reaches[k].intersects(townRect))
            continue;
        work += (kLengthWork + kBandPixelWork * side) * span.length;
        if (style.dashed())
            work += span.length / (style.dash + style.gap) * (kLengthWork + kBandPixelWork * side) * side;
    }
    if (path.filled()) {
        const QRect inside = path.shape->bounds & townRect;
        work += kInsidePixelWork * double(inside.width()) * double(inside.height());
    }
    if (!path.erased.empty())
        work += erasedWork(path.erased, path.shape->bounds, town);
    return work;
}

QString kindName(const PathItem& path)
{
    return path.filled() ? QStringLiteral("Area") : QStringLiteral("Path");
}

} // namespace kinds

} // namespace burgolan
