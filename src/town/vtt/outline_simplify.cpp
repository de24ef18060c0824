#include "town/vtt/outline_simplify.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace burgolan {

namespace {

// Twice the signed area of the triangle a, b, p: above 0 when p lies right of a -> b (y down),
// on the opaque side.
std::int64_t sideOf(QPoint a, QPoint b, QPoint p)
{
    return std::int64_t(b.x() - a.x()) * (p.y() - a.y()) - std::int64_t(b.y() - a.y()) * (p.x() - a.x());
}

std::int64_t squaredDistance(QPoint a, QPoint b)
{
    const std::int64_t dx = b.x() - a.x(), dy = b.y() - a.y();
    return dx * dx + dy * dy;
}

// The corner of the run strictly between `from` and `to` where the edge from..to must be split,
// or -1 when it may stand in for the run: when the run's corners do not fit in a strip beside
// the edge `width` wide, or lie more than `clear` out on its clear side (in pixels).
qsizetype splitAt(const std::vector<QPoint>& run, qsizetype from, qsizetype to, double clear, double width)
{
    const QPoint a = run[from], b = run[to];
    if (a == b) { // a run that comes back to where it began: split at its farthest corner
        qsizetype worst = -1;
        std::int64_t farthest = -1;
        for (qsizetype k = from + 1; k < to; ++k)
            if (const std::int64_t d = squaredDistance(a, run[k]); d > farthest)
                farthest = d, worst = k;
        return worst;
    }
    const double length = std::sqrt(double(squaredDistance(a, b)));
    double least = 0, most = 0; // the ends lie on the edge; the opaque side is above 0
    qsizetype leastAt = -1, mostAt = -1;
    for (qsizetype k = from + 1; k < to; ++k) {
        const double side = double(sideOf(a, b, run[k])) / length;
        if (side < least)
            least = side, leastAt = k;
        if (side > most)
            most = side, mostAt = k;
    }
    if (-least > clear)
        return leastAt;
    if (most - least > width)
        return most > -least ? mostAt : leastAt;
    return -1;
}

// The corners of the closed outline kept by Douglas-Peucker within the strip, the first corner
// listed once.
std::vector<qsizetype> keptCorners(const QPolygon& traced, double clear, double width)
{
    const qsizetype count = traced.size();
    std::vector<QPoint> run(traced.begin(), traced.end());
    run.push_back(traced.front());
    // Cut at the first corner and the one farthest from it, each half simplified on its own.
    qsizetype far = 1;
    for (qsizetype k = 2; k < count; ++k)
        if (squaredDistance(run[0], run[k]) > squaredDistance(run[0], run[far]))
            far = k;
    std::vector<bool> kept(run.size(), false);
    kept[0] = kept[far] = true;
    std::vector<std::pair<qsizetype, qsizetype>> pending{{0, far}, {far, count}};
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        if (to - from < 2)
            continue;
        const qsizetype split = splitAt(run, from, to, clear, width);
        if (split < 0)
            continue;
        kept[split] = true;
        pending.emplace_back(from, split);
        pending.emplace_back(split, to);
    }
    std::vector<qsizetype> corners;
    for (qsizetype k = 0; k < count; ++k)
        if (kept[k])
            corners.push_back(k);
    return corners;
}

double cross(QPointF a, QPointF b)
{
    return a.x() * b.y() - a.y() * b.x();
}

// Whether segments a-b and c-d cross, each passing strictly between the other's ends.
bool segmentsCross(QPointF a, QPointF b, QPointF c, QPointF d)
{
    constexpr double kApart = 1e-9;
    const double c1 = cross(b - a, c - a), d1 = cross(b - a, d - a);
    const double a2 = cross(d - c, a - c), b2 = cross(d - c, b - c);
    return ((c1 > kApart && d1 < -kApart) || (c1 < -kApart && d1 > kApart)) &&
           ((a2 > kApart && b2 < -kApart) || (a2 < -kApart && b2 > kApart));
}

// An edge moved out: through `from`, along `along` (unit length), `shift` out from the corners.
struct MovedEdge {
    QPointF from;
    QPointF along;
    QPointF out; // unit, towards the clear side
    double shift = 0;
    QPointF start() const { return from + out * shift; }
};

// Signed distance of `p` from the line through `a` along `along` (unit): the opaque side positive.
double insideOf(QPointF a, QPointF along, QPointF p)
{
    return cross(along, p - a);
}

} // namespace

QPolygon oneSidedOutline(const QPolygon& traced, double tolerance)
{
    if (traced.size() <= 3)
        return traced;
    QPolygon simplified;
    for (qsizetype k : keptCorners(traced, 0, tolerance))
        simplified.push_back(traced[k]);
    return simplified;
}

QPolygonF simplifiedOutline(const QPolygon& traced, double tolerance)
{
    const qsizetype count = traced.size();
    if (count <= 3)
        return QPolygonF(traced);
    const std::vector<qsizetype> corners = keptCorners(traced, tolerance, tolerance);
    const std::size_t edges = corners.size();
    const auto cornerAt = [&](qsizetype k) { return QPointF(traced[((k % count) + count) % count]); };
    // The corners edge e stands for: corners[e] to the next kept corner.
    const auto runEnd = [&](std::size_t e) { return e + 1 < edges ? corners[e + 1] : corners[0] + count; };
    // Each edge moved out past the farthest corner it stands for on the clear side.
    std::vector<MovedEdge> moved(edges);
    for (std::size_t e = 0; e < edges; ++e) {
        MovedEdge& edge = moved[e];
        edge.from = cornerAt(corners[e]);
        const QPointF span = cornerAt(runEnd(e)) - edge.from;
        edge.along = span / std::hypot(span.x(), span.y());
        edge.out = QPointF(edge.along.y(), -edge.along.x());
        for (qsizetype k = corners[e] + 1; k < runEnd(e); ++k)
            edge.shift = std::max(edge.shift, -insideOf(edge.from, edge.along, cornerAt(k)));
    }
    constexpr double kSlack = 1e-9;
    const auto holds = [&](QPointF a, QPointF along, qsizetype from, qsizetype to, double reach) {
        for (qsizetype k = from; k <= to; ++k) {
            const double inside = insideOf(a, along, cornerAt(k));
            if (inside < -kSlack || inside > reach + kSlack)
                return false;
        }
        return true;
    };
    // Where the edges before and after each kept corner meet: one point where their lines cross
    // near it, else a join straight across.
    std::vector<std::vector<QPointF>> joins(edges);
    for (std::size_t e = 0; e < edges; ++e) {
        const std::size_t previous = (e + edges - 1) % edges;
        const MovedEdge& before = moved[previous];
        const MovedEdge& edge = moved[e];
        if (!holds(edge.start(), edge.along, corners[e], runEnd(e), tolerance))
            return QPolygonF(oneSidedOutline(traced, tolerance));
        const QPointF corner = edge.from;
        const double turn = cross(before.along, edge.along);
        if (std::abs(turn) > 1e-9) {
            const double t = cross(edge.start() - before.start(), edge.along) / turn;
            const QPointF meet = before.start() + before.along * t;
            if (std::hypot(meet.x() - corner.x(), meet.y() - corner.y()) <= tolerance) {
                joins[e] = {meet};
                continue;
            }
        }
        // Joined straight across, from the one moved edge to the other: both ends lie on or out of
        // the outline, so the join lets go of nothing unless the outline crosses it.
        const QPointF end = corner + before.out * before.shift;
        const qsizetype back = e > 0 ? corners[previous] : corners[previous] - count;
        for (qsizetype k = back; k < runEnd(e); ++k)
            if (segmentsCross(end, edge.start(), cornerAt(k), cornerAt(k + 1)))
                return QPolygonF(oneSidedOutline(traced, tolerance));
        joins[e] = {end, edge.start()};
    }
    // An edge between two joins must still run its own way: one turned back would fold over
    // the pixels it stands for.
    QPolygonF simplified;
    for (std::size_t e = 0; e < edges; ++e) {
        const QPointF from = joins[e].back(), to = joins[(e + 1) % edges].front();
        const QPointF span = to - from;
        if (span.x() * moved[e].along.x() + span.y() * moved[e].along.y() < -kSlack)
            return QPolygonF(oneSidedOutline(traced, tolerance));
        for (const QPointF& point : joins[e])
            if (simplified.isEmpty() || simplified.back() != point)
                simplified.push_back(point);
    }
    return simplified;
}

} // namespace burgolan
