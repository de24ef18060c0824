#include "palette/selection.h"

#include "palette/building_palette.h"
#include "core/files/bitmap_file.h"
#include "palette/palette_panel.h"
#include "platform/platform.h"

namespace burgolan {

bool isPaletteEntry(const BuildingPalette& palette, int index)
{
    PalettePanel& panel = palette.ListHolder();
    return index >= 0 && index <= palette.last_building_index && index < panel.entryCount()
        && !panel.DisplayList(index)->image().isNull();
}

int lastCompleteEntry(const BuildingPalette& palette)
{
    int last = std::min(palette.last_building_index, palette.ListHolder().entryCount() - 1);
    while (last >= 0 && !isPaletteEntry(palette, last))
        --last;
    return last;
}

bool selectBuilding(BuildingPalette& palette, int index)
{
    if (!isPaletteEntry(palette, index))
        return false;
    PalettePanel& panel = palette.ListHolder();
    PictureBox& picture = *panel.DisplayList(index);
    BitmapRead read = readBuildingBitmap(picture.Tag);
    ImageList keyed;
    if (read.ok() && !keyed.replace(read.image))
        read.problem = BitmapProblem::NoMemory;
    if (!read.ok()) {
        platform().warning(palette.window(), bitmapProblemText(picture.Tag, read), QStringLiteral("Image Warning"),
                           read.reason);
        return false;
    }
    palette.current_building = index;
    platform().setClipboardImage(picture.image());
    panel.frameEntry(index);
    palette.ImageListBuilding() = std::move(keyed);
    palette.Picture1() = read.image;
    return true;
}

} // namespace burgolan
