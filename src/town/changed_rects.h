#pragma once
// The rectangles a change announces. Neighbours are merged where their union wastes little, so
// a stroke across the town stays a chain of small rectangles instead of its bounding box, and
// views and reduced copies redo only the pixels that changed.
#include <QRect>

#include <vector>

namespace burgolan {

// `rects` with empty ones dropped and each merged into a recent neighbour when the merged
// rectangle stays at most a quarter larger than what its members cover. The result covers every
// pixel of `rects`, and a little more at most.
std::vector<QRect> mergeNeighbours(const std::vector<QRect>& rects);

} // namespace burgolan
