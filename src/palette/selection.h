#pragma once

namespace burgolan {

class BuildingPalette;

// Makes palette entry `index` the current building: unrotated building image, rotation source,
// the entry's palette picture on the clipboard, and the red frame (the panel follows). An index that names
// no loaded entry, or a bitmap that can no longer be read, leaves the current building as
// it was (the latter with the Image Warning). Returns whether the entry became current.
bool selectBuilding(BuildingPalette& palette, int index);

// Whether `index` names an entry of the palette as it stands (a load that stopped early
// leaves fewer entries than the last complete one).
bool isPaletteEntry(const BuildingPalette& palette, int index);

// The last index that random picks may use: last_building_index, held inside the entries
// that are present and complete; -1 when there are none.
int lastCompleteEntry(const BuildingPalette& palette);

} // namespace burgolan
