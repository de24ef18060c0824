/*
 * Runs a smooth curve through a list of points and flattens it into straight pieces with their
 * lengths. For each pair of neighbouring points curveSpans gets a cubic from spanControls, which
 * also looks at the point on either side of the pair, and has flatten cut it up. nearestOnCurve
 * then searches those flattened lines, not the cubics, for the place closest to a point.
 */
#include "core/curve/path_curve.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace burgolan {

namespace {

double length(QPointF v)
{
    return std::hypot(v.x(), v.y());
}

// The point before points[k] and after points[k + 1] on the curve; at an open curve's ends the
// missing neighbour mirrors the other, so the curve leaves its end straight towards the next.
QPointF pointAt(const std::vector<QPointF>& points, bool closed, std::ptrdiff_t k)
{
    const auto n = std::ptrdiff_t(points.size());
    // % keeps the sign of k, so n is added before the second %: with 4 points, -1 gives 3 and 5
    // gives 1.
    if (closed)
        return points[std::size_t(((k % n) + n) % n)];
    if (k < 0)
        return 2 * points[0] - points[1];
    if (k >= n)
        return 2 * points[std::size_t(n - 1)] - points[std::size_t(n - 2)];
    return points[std::size_t(k)];
}

// The control point leaving `from` towards `to`, with `before` the point behind `from`, in the
// centripetal parametrisation (knot spacing the square root of each chord).
QPointF controlFrom(QPointF before, QPointF from, QPointF to)
{
    const double d1 = std::sqrt(length(from - before));
    const double d2 = std::sqrt(length(to - from));
    if (d2 == 0)
        return from;
    if (d1 == 0) // no direction behind: head a third of the way straight on
        return from + (to - from) / 3.0;
    // With equal chords (d1 = d2) this comes to from + (to - before) / 6; at an open curve's end,
    // where `before` mirrors `to`, that is a third of the way to `to`.
    const QPointF tangent = (d1 * d1 * to - d2 * d2 * before + (2 * d1 * d1 + 3 * d1 * d2 + d2 * d2) * from)
                            / (3 * d1 * (d1 + d2));
    return tangent;
}

// Shortens the handle from `end` to `control` to at most `most`, keeping its direction.
QPointF keptNear(QPointF control, QPointF end, double most)
{
    const QPointF offset = control - end;
    const double reach = length(offset);
    return reach > most ? end + offset * (most / reach) : control;
}

QPointF cubicAt(const CubicControls& c, double t)
{
    const double u = 1 - t;
    return u * u * u * c.from + 3 * u * u * t * c.first + 3 * u * t * t * c.second + t * t * t * c.to;
}

void flatten(const CubicControls& c, std::vector<QPointF>& line)
{
    // Smoothness 0 puts both controls on the ends, so its spans take this way out with just two
    // points.
    if (c.first == c.from && c.second == c.to) { // straight
        line = {c.from, c.to};
        return;
    }
    // A cubic cut into n even pieces lies within 3/4 x (largest second difference) / n^2 of them.
    const QPointF d1 = c.from - 2 * c.first + c.second;
    const QPointF d2 = c.first - 2 * c.second + c.to;
    const double bend = std::max(length(d1), length(d2));
    // A bend 48 times the tolerance gives sqrt(36) = 6 pieces; no bend gives 1, and 1024 is the
    // ceiling.
    const int pieces = std::clamp(int(std::ceil(std::sqrt(0.75 * bend / kCurveTolerance))), 1, 1024);
    line.reserve(std::size_t(pieces) + 1);
    line.push_back(c.from);
    for (int k = 1; k < pieces; ++k)
        line.push_back(cubicAt(c, double(k) / pieces));
    // The end is stored as given, not computed, so the next span starts on exactly the same point.
    line.push_back(c.to);
}

} // namespace

CubicControls spanControls(const std::vector<QPointF>& points, int smoothness, bool closed, std::size_t k)
{
    const auto i = std::ptrdiff_t(k);
    const QPointF before = pointAt(points, closed, i - 1);
    const QPointF from = pointAt(points, closed, i);
    const QPointF to = pointAt(points, closed, i + 1);
    const QPointF after = pointAt(points, closed, i + 2);
    const double s = std::clamp(smoothness, 0, kMaxSmoothness) / double(kMaxSmoothness);
    const double most = length(to - from) / 3.0;
    const QPointF first = keptNear(controlFrom(before, from, to), from, most);
    // The same rule run backwards from `to`, with `after` as the point behind it.
    const QPointF second = keptNear(controlFrom(after, to, from), to, most);
    return {from, from + s * (first - from), to + s * (second - to), to};
}

std::vector<CurveSpan> curveSpans(const std::vector<QPointF>& points, int smoothness, bool closed)
{
    std::vector<CurveSpan> spans;
    if (points.size() < 2)
        return spans;
    // A closed curve has one more span, from the last point back to the first: 4 points make 4
    // spans, or 3 when open.
    const std::size_t count = closed ? points.size() : points.size() - 1;
    spans.resize(count);
    double along = 0;
    for (std::size_t k = 0; k < count; ++k) {
        CurveSpan& span = spans[k];
        flatten(spanControls(points, smoothness, closed, k), span.line);
        for (std::size_t j = 1; j < span.line.size(); ++j)
            span.length += length(span.line[j] - span.line[j - 1]);
        span.startLength = along;
        along += span.length;
    }
    return spans;
}

double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double squared = QPointF::dotProduct(ab, ab);
    // Clamping keeps the nearest place within the segment; a segment with no length counts as its
    // point `a`.
    const double t = squared > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / squared, 0.0, 1.0) : 0.0;
    return length(p - (a + t * ab));
}

NearestOnCurve nearestOnCurve(const std::vector<CurveSpan>& spans, QPointF p)
{
    NearestOnCurve best;
    for (std::size_t k = 0; k < spans.size(); ++k) {
        const std::vector<QPointF>& line = spans[k].line;
        for (std::size_t j = 1; j < line.size(); ++j) {
            const QPointF ab = line[j] - line[j - 1];
            const double squared = QPointF::dotProduct(ab, ab);
            const double t = squared > 0 ? std::clamp(QPointF::dotProduct(p - line[j - 1], ab) / squared, 0.0, 1.0) : 0.0;
            const QPointF at = line[j - 1] + t * ab;
            const double d = length(p - at);
            // A negative distance counts as nothing found yet; on a tie the earlier piece stays.
            if (best.distance < 0 || d < best.distance)
                best = {k, at, d};
        }
    }
    return best;
}

} // namespace burgolan
