#pragma once
// The outlines of a mask's opaque pixels, traced on the pixels' corners and then given fewer
// corners within one pixel (outline_simplify.h).
#include "town/vtt/opacity_mask.h"

#include <QPolygon>
#include <QPolygonF>

#include <vector>

namespace burgolan {

// What becomes of the clear holes inside opaque pixels (and of what lies in them).
enum class MaskHoles {
    // Only the outermost outlines: a courtyard inside a house, and anything standing in it, lies
    // where no token outside can reach or see, so its outline would only add corners.
    Filled,
    // Every outline, holes too: a ring of wall has an inside a token may stand in.
    Outlined,
};

// The closed outlines (mask coordinates, each corner listed once) of the mask's opaque pixels,
// traced on the pixels' corners and simplified within `tolerance` pixels. Pixels that touch only at a corner
// are outlined apart. Every edge has the opaque side on its right as the y-down mask runs: outer
// outlines go clockwise on screen, holes the other way. The mask is used up: the tracer marks
// the edges it walked in it.
std::vector<QPolygonF> maskOutlines(OpacityMask& mask, MaskHoles holes, double tolerance = 1.0);

// The same outlines as traced, every corner where the outline turns, not simplified.
std::vector<QPolygon> tracedOutlines(OpacityMask& mask);

} // namespace burgolan
