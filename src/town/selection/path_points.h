#pragma once
// A path's points edited one at a time, as the selection tool edits them: which point's handle
// lies under the pointer, where a click on the curve puts a new point, and the path with a point
// moved, put in or taken out. Every path given back is reshaped(), ready for the document.
#include "town/items/path_item.h"

#include <QPointF>

#include <cstddef>
#include <optional>

namespace burgolan {

// How near a press must come to a point's handle to take it, in screen pixels at any zoom.
inline constexpr double kPointHandleReach = 6;

// The point of `path` whose handle lies within `reach` screen pixels of town point `at`, seen
// at `scale` screen pixels per town pixel: the nearest when several do (the later one on a tie).
std::optional<std::size_t> pointHandleAt(const PathItem& path, QPointF at, double scale,
                                         double reach = kPointHandleReach);

// How near the curve a press must be to lie on it: as near as the band is hit (the edge of an
// area, whose inside is not its curve).
double curveReach(const PathItem& path);

// A new point on the curve: where it goes in the point list and where it lies.
struct PointInsertion {
    std::size_t index = 0; // right after the first point of the span it lies on
    QPointF at;
};
// The point of the curve nearest `at` when it lies within curveReach() of it; none off the curve,
// where the new point would fall on one of its span's own points (beyond an open end), or on a
// path that holds as many points as a path may.
std::optional<PointInsertion> insertionOnCurve(const PathItem& path, QPointF at);

PathItem withPointMoved(const PathItem& path, std::size_t index, QPointF to);
PathItem withPointInserted(const PathItem& path, const PointInsertion& insertion);

// The fewest points a path keeps: 2, and 3 for a closed one, which fewer could not close.
std::size_t fewestPoints(const PathItem& path);
// The path without point `index` (one of its points); none when it would keep fewer than fewestPoints(), and the
// path itself has to go.
std::optional<PathItem> withPointRemoved(const PathItem& path, std::size_t index);

} // namespace burgolan
