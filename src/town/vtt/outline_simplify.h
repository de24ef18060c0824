#pragma once
// Fewer corners for a traced outline, never letting go of a pixel it holds.
#include <QPolygon>
#include <QPolygonF>

namespace burgolan {

// `traced` (a closed outline on pixel corners, its opaque side on the right of each edge as the
// y-down town runs) with as few corners as keep every point of every new edge within `tolerance`
// of the outline and every point of the outline on the new one or on its opaque side.
//
// Douglas-Peucker at half the tolerance picks the corners an edge may run between; each edge is
// then moved out, parallel, just far enough that every corner it stands for lies on its opaque
// side (at most half the tolerance): those corners now lie within the tolerance of it, on the
// inside. Neighbouring edges meet where their lines cross, or, where that point lies farther than
// the tolerance from the corner (a sharp spike), are joined straight across. Every edge is
// checked against the corners it stands for; should one fail (a bevel cutting a corner), the
// whole outline is simplified one-sidedly instead (oneSidedOutline()), which never fails but
// keeps more corners on a slanted edge.
QPolygonF simplifiedOutline(const QPolygon& traced, double tolerance);

// Douglas-Peucker made one-sided, on the outline's own corners: an edge may stand in for a run
// of corners only when every one of them lies on its opaque side and at most `tolerance` from
// it. Since the run joins the edge's ends and stays in that strip, every point of the edge lies
// within `tolerance` of the run. Neighbouring edges may cross in a slit narrower than twice
// `tolerance` (over clear pixels only).
QPolygon oneSidedOutline(const QPolygon& traced, double tolerance);

} // namespace burgolan
