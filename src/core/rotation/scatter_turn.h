#pragma once
// How a scattered building is turned: not at all, by a quarter turn, by any whole degree, or to
// the drag's direction, and mirrored left-right at random when asked.
#include "core/random_source.h"

namespace burgolan {

enum class ScatterTurns { None = 0, Quarter = 1, AnyAngle = 2, FollowDrag = 3 };

struct ScatterTurn {
    int degrees = 0; // clockwise, 0..359
    bool mirrored = false;
};

// The turn of one scattered building. Draws one number for the angle when `turns` is Quarter or
// AnyAngle and one for the mirror when `mirror` is on, in that order; with neither it draws
// nothing, so the scatter's own sequence of draws stays as it was. FollowDrag turns it by
// `dragDegrees` (the drag's direction, clockwise from left to right), drawing nothing for it.
ScatterTurn drawScatterTurn(ScatterTurns turns, bool mirror, RandomSource& random, int dragDegrees = 0);

// The clockwise angle, 0..359, of a drag from `from` to `to` on the page (0 left to right).
int dragDegrees(double fromX, double fromY, double toX, double toY);

} // namespace burgolan
