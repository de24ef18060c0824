#pragma once
// How a scattered building is turned: not at all, by a quarter turn, or by any whole degree,
// and mirrored left-right at random when asked.
#include "core/random_source.h"

namespace burgolan {

enum class ScatterTurns { None = 0, Quarter = 1, AnyAngle = 2 };

struct ScatterTurn {
    int degrees = 0; // clockwise, 0..359
    bool mirrored = false;
};

// The turn of one scattered building. Draws one number for the angle unless `turns` is None and
// one for the mirror when `mirror` is on, in that order; with neither it draws nothing, so the
// scatter's own sequence of draws stays as it was.
ScatterTurn drawScatterTurn(ScatterTurns turns, bool mirror, RandomSource& random);

} // namespace burgolan
