#pragma once
// Finding a building in a long list by a part of its name.
#include <QString>

#include <vector>

namespace burgolan {

class BuildingPalette;

// The entries whose names hold `part` (letter case aside), in list order; every entry for
// nothing typed.
std::vector<int> entriesNamed(const BuildingPalette& palette, const QString& part);

} // namespace burgolan
