#pragma once
// The program's counters, sizes and positions are signed 16-bit values. Real values are
// stored into them rounded to nearest with halves to even, and a value that does not fit
// is refused rather than wrapped.
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace burgolan {

// Rounds halves to even; empty when the value is not finite or outside -32768..32767.
std::optional<std::int16_t> toInt16(double value);

// As toInt16, but throws std::overflow_error where toInt16 would be empty.
std::int16_t roundToInt16(double value);

// Rounds halves to even and holds the result inside -32768..32767: for pointer positions,
// which a drag may carry far outside the canvas. NaN gives 0.
std::int16_t saturatingInt16(double value);

// Rounds halves to even (the rounding every real-to-integer store uses).
double roundHalfEven(double value);

} // namespace burgolan
