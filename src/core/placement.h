#pragma once
// Where a building is drawn and when the scatter places the next one: pure arithmetic on the
// pointer position, the current building's size and the shared random source.
#include "core/random_source.h"

#include <QPoint>
#include <QPointF>
#include <QSize>

#include <cstdint>
#include <optional>
#include <vector>

namespace burgolan {

// The corner of the building that sits at the pointer: 1 top-left, 2 top-right,
// 3 bottom-right, 4 bottom-left. Any other value behaves as 1.
enum AnchorMode : std::int16_t { AnchorTopLeft = 1, AnchorTopRight = 2, AnchorBottomRight = 3, AnchorBottomLeft = 4 };

// Toggle Alignment: 1, 2, 3, 4, then back to 1 (anything of 5 or more becomes 1).
AnchorMode nextAnchorMode(AnchorMode anchor);

// The building's top-left corner for a pointer at (x, y): moved by the anchor, then x below 0
// becomes 0 and, separately, y below 0 becomes 0. Nothing is clamped at the right or bottom.
QPointF anchoredPosition(double x, double y, AnchorMode anchor, QSize image);

// The same corner as the whole pixel the building is drawn at: each coordinate of
// anchoredPosition rounded to nearest, halves to even (e.g. 10.5 -> 10, 11.5 -> 12).
// Values beyond the int range saturate.
QPoint anchoredTopLeft(double x, double y, AnchorMode anchor, QSize image);

// The scatter's spacing test: true when the pointer has moved far enough from the last stamp
// point (last_x, last_y) for the next building, i.e. when any of
//   x > last_x + (W + gx) - 2,  x < last_x - (W + gx) + 2,
//   y > last_y + (H + gy) - 2,  y < last_y - (H + gy) + 2
// holds, W and H being the current building's width and height.
bool scatterShouldPlace(double x, double y, int last_x, int last_y, QSize image, int gx, int gy);

// The random gaps of one scatter step, each 1..4, or both 0 with no_gap.
struct ScatterGaps {
    int gx = 0;
    int gy = 0;
};

// no_gap: {0, 0} and nothing is drawn. Otherwise two draws r1 then r2:
// gx = Int(4 * r1 + 1), gy = Int(4 * r2 + 1) (Int rounds down).
ScatterGaps drawGaps(bool no_gap, RandomSource& random);

// A random palette entry for the space bar and the scatter, given the index of the last entry L:
// one draw r, index Int(L * r + 1), which lies in 1..L, so entry 0 is never chosen when there
// are two or more entries. (L is a 16-bit count, exact in single precision; the product is
// formed in double. A draw so close to 1 that the product rounds up to L + 1 gives L.)
// Fewer than two entries, without drawing: L = 0 (one entry) gives 0, the only entry;
// L < 0 (no entries) gives nothing.
std::optional<int> randomBuildingIndex(int last_building_index, RandomSource& random);

// A uniform pick among `marked` (one draw); nothing when it is empty.
std::optional<int> randomMarkedIndex(const std::vector<int>& marked, RandomSource& random);

// The outcome of one scatter step (one left-drag mouse move in building mode).
struct ScatterStep {
    bool place = false;              // the spacing test passed
    QPoint newLast;                  // when placed: the new last_x, last_y
    std::optional<int> index;        // when placed: the entry to select (see randomBuildingIndex)
};

// One scatter step with the draws in their order: the gaps (unless no_gap), the spacing test
// against `image` (the current building, before any new selection), then, only when placing,
// the palette index. newLast is (x, y) rounded halves to even and held to the 16-bit range,
// since a drag may carry the pointer far beyond the canvas.
// With entries in `marked`, the index is picked among them instead (randomMarkedIndex).
ScatterStep scatterStep(double x, double y, QPoint last, QSize image, bool no_gap,
                        int last_building_index, RandomSource& random, const std::vector<int>& marked = {});

} // namespace burgolan
