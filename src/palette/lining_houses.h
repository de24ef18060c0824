#pragma once
// The houses Line the Street picks among: the scatter set's when any are marked, else every
// complete entry of the list, each read from its bitmap as a pick reads it.
#include "town/lining/street_lining.h"

#include <vector>

namespace burgolan {

class BuildingPalette;

// Entries whose bitmap cannot be read any more are left out.
std::vector<LiningHouse> liningHouses(const BuildingPalette& palette);

} // namespace burgolan
