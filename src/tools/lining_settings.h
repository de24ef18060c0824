#pragma once
// The Line the Street window's last sides, setback, gap and jitter, remembered between runs.
#include "town/lining/street_lining.h"

namespace burgolan {

// Values missing or out of range give the defaults, or are pulled into range.
LiningOptions loadLiningOptions();
void saveLiningOptions(const LiningOptions& options);

inline constexpr int kMaxLiningSpacing = 500; // setback and gap, in town pixels
inline constexpr int kMaxLiningJitter = 200;

} // namespace burgolan
