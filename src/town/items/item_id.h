#pragma once
#include <cstdint>

namespace burgolan {

// An item's name: given once, never changed, never given again in the same town.
using ItemId = std::uint64_t;
// A place in the drawing order: an item lies over every item of a lower place.
using ItemPlace = std::uint64_t;

} // namespace burgolan
