#include "core/rotation/scatter_turn.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace burgolan {

ScatterTurn drawScatterTurn(ScatterTurns turns, bool mirror, RandomSource& random, int dragDegrees)
{
    ScatterTurn turn;
    if (turns == ScatterTurns::FollowDrag)
        turn.degrees = ((dragDegrees % 360) + 360) % 360;
    else if (turns == ScatterTurns::Quarter)
        turn.degrees = 90 * std::min(3, int(4 * random.next()));
    else if (turns == ScatterTurns::AnyAngle)
        turn.degrees = std::min(359, int(360 * random.next()));
    if (mirror)
        turn.mirrored = random.next() < 0.5;
    return turn;
}

int dragDegrees(double fromX, double fromY, double toX, double toY)
{
    if (fromX == toX && fromY == toY)
        return 0;
    const int degrees = int(std::lround(std::atan2(toY - fromY, toX - fromX) * 180 / std::numbers::pi));
    return ((degrees % 360) + 360) % 360;
}

} // namespace burgolan
