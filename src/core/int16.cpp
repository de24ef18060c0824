#include "core/int16.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace burgolan {

double roundHalfEven(double value)
{
    // nearbyint follows the current rounding mode, which is to-nearest-even unless changed.
    const int previous = std::fegetround();
    if (previous != FE_TONEAREST)
        std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    if (previous != FE_TONEAREST)
        std::fesetround(previous);
    return rounded;
}

std::optional<std::int16_t> toInt16(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = roundHalfEven(value);
    if (rounded < -32768.0 || rounded > 32767.0)
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

std::int16_t saturatingInt16(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<std::int16_t>(std::clamp(roundHalfEven(value), -32768.0, 32767.0));
}

std::int16_t roundToInt16(double value)
{
    if (auto v = toInt16(value))
        return *v;
    throw std::overflow_error("value does not fit a 16-bit integer");
}

} // namespace burgolan
