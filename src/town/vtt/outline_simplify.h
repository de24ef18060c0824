#pragma once
// Fewer corners for a traced outline, never letting go of a pixel it holds.
#include <QPolygon>
#include <QPolygonF>

namespace burgolan {

// `traced` (a closed outline on pixel corners, its opaque side on the right of each edge as the
// y-down town runs) with few corners, keeping every point of every new edge within `tolerance`
// of the outline and every point of the outline on the new one or on its opaque side.
//
// Douglas-Peucker picks the corners an edge may run between: those whose run of corners fits
// in a strip `tolerance` wide beside the edge. Each edge is then moved out, parallel, just far
// enough that every corner it stands for lies on its opaque side: they now lie within the
// tolerance of it, on the inside, and every point of it within the tolerance of them (the run
// crosses every perpendicular to the edge between its ends). Neighbouring edges meet where their
// lines cross, or, where that point lies farther than the tolerance from the corner (a spike), are
// joined straight across where the outline does not cross the join. Each edge is checked against
// the corners it stands for, and one pushed back past its neighbours' joins is refused: should a
// check fail, the whole outline is simplified one-sidedly instead (oneSidedOutline()), which never
// fails but keeps more corners on a slanted edge.
QPolygonF simplifiedOutline(const QPolygon& traced, double tolerance);

// Douglas-Peucker made one-sided, on the outline's own corners: an edge may stand in for a run
// of corners only when every one of them lies on its opaque side and at most `tolerance` from
// it. Since the run joins the edge's ends and stays in that strip, every point of the edge lies
// within `tolerance` of the run. Neighbouring edges may cross in a slit narrower than twice
// `tolerance` (over clear pixels only).
QPolygon oneSidedOutline(const QPolygon& traced, double tolerance);

} // namespace burgolan
