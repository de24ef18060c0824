#include "core/rotation/scatter_turn.h"

#include <algorithm>

namespace burgolan {

ScatterTurn drawScatterTurn(ScatterTurns turns, bool mirror, RandomSource& random)
{
    ScatterTurn turn;
    if (turns == ScatterTurns::Quarter)
        turn.degrees = 90 * std::min(3, int(4 * random.next()));
    else if (turns == ScatterTurns::AnyAngle)
        turn.degrees = std::min(359, int(360 * random.next()));
    if (mirror)
        turn.mirrored = random.next() < 0.5;
    return turn;
}

} // namespace burgolan
