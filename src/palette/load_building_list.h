#pragma once

namespace burgolan {

class BuildingPalette;

// Reads the current list file into the palette (the panel follows it) with the wait pointer
// showing, then shows the warning for what stopped the load, if anything did.
void load_building_list(BuildingPalette& palette);

} // namespace burgolan
