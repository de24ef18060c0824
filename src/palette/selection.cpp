#include "palette/selection.h"

#include "core/files/bitmap_file.h"
#include "palette/building_palette.h"
#include "platform/platform.h"

namespace burgolan {

bool isPaletteEntry(const BuildingPalette& palette, int index)
{
    return index >= 0 && index <= palette.last_building_index && index < palette.entryCount()
        && !palette.entry(index).picture.isNull();
}

int lastCompleteEntry(const BuildingPalette& palette)
{
    int last = std::min(palette.last_building_index, palette.entryCount() - 1);
    while (last >= 0 && !isPaletteEntry(palette, last))
        --last;
    return last;
}

bool selectBuilding(BuildingPalette& palette, int index)
{
    if (!isPaletteEntry(palette, index))
        return false;
    const PaletteEntry& entry = palette.entry(index);
    BitmapRead read = readBuildingBitmap(entry.path);
    ImageList keyed;
    if (read.ok() && !palette.picks().share(entry.path, read.image, keyed))
        read.problem = BitmapProblem::NoMemory;
    if (!read.ok()) {
        platform().warning(palette.window(), bitmapProblemText(entry.path, read), QStringLiteral("Image Warning"),
                           read.reason);
        return false;
    }
    platform().setClipboardImage(entry.picture);
    // The current building's scale stays whichever building is current.
    keyed.setScale(palette.buildingScale());
    palette.ImageListBuilding() = std::move(keyed);
    palette.Picture1() = read.image;
    palette.currentSource() = BuildingSource{read.image, {}, entry.name.trimmed()};
    palette.setCurrentBuilding(index);
    return true;
}

} // namespace burgolan
