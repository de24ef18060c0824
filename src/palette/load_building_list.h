#pragma once

namespace burgolan {

class BuildingPalette;

// Reads the current list file into the palette and reports its own failures.
void load_building_list(BuildingPalette& palette);

} // namespace burgolan
