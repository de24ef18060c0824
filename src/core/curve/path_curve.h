#pragma once
// The curve a path draws through its points: a centripetal Catmull-Rom spline (which never loops
// or overshoots between close points), made flatter by the smoothness, as one cubic piece for
// each pair of neighbouring points, then flattened into short straight pieces for drawing.
//
// The bound: the curve between points a and b never strays farther from the straight segment
// a-b than smoothness / 100 x |a - b| / 3 (plus the flattening's kCurveTolerance). A cubic lies
// inside the hull of its end and control points, each control point is kept within that
// distance of its end point, and the hull's farthest point from the segment is one of them.
#include <QPointF>
#include <QRectF>

#include <vector>

namespace burgolan {

inline constexpr int kMaxSmoothness = 100;
// How far the flattened pieces may lie from the true curve, in town pixels.
inline constexpr double kCurveTolerance = 0.2;

// A span: the curve from one point to the next, flattened, its first and last points exactly
// those two points.
struct CurveSpan {
    std::vector<QPointF> line;
    double startLength = 0; // how far along the whole curve it starts
    double length = 0;
};

// The spans of the curve through `points` (smoothness 0 = straight, 100 = round), one less than
// the points for an open curve, as many for a closed one (the last goes back to the first). Fewer
// than two points make no span.
std::vector<CurveSpan> curveSpans(const std::vector<QPointF>& points, int smoothness, bool closed);

// The control points of the cubic from points[k] to its next one (the first and last point of
// an open curve continue straight on).
struct CubicControls {
    QPointF from, first, second, to;
};
CubicControls spanControls(const std::vector<QPointF>& points, int smoothness, bool closed, std::size_t k);

// The distance from `p` to the segment a-b.
double distanceToSegment(QPointF p, QPointF a, QPointF b);

// The point of the spans nearest `p`: which span, where, and how far.
struct NearestOnCurve {
    std::size_t span = 0;
    QPointF at;
    double distance = -1; // negative: no spans
};
NearestOnCurve nearestOnCurve(const std::vector<CurveSpan>& spans, QPointF p);

} // namespace burgolan
