#include "palette/lining_houses.h"

#include "core/files/bitmap_file.h"
#include "palette/building_palette.h"
#include "palette/selection.h"

namespace burgolan {

std::vector<LiningHouse> liningHouses(const BuildingPalette& palette)
{
    std::vector<int> entries = palette.scatterSet();
    if (entries.empty()) {
        for (int index = 0; index <= lastCompleteEntry(palette); ++index)
            entries.push_back(index);
    }
    std::vector<LiningHouse> houses;
    for (const int index : entries) {
        if (!isPaletteEntry(palette, index))
            continue;
        const PaletteEntry& entry = palette.entry(index);
        BitmapRead read = readBuildingBitmap(entry.path);
        if (read.ok())
            houses.push_back({std::move(read.image), entry.name.trimmed()});
    }
    return houses;
}

} // namespace burgolan
