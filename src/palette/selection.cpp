#include "palette/selection.h"

#include "app/main_window.h"
#include "core/bitmap_file.h"
#include "palette/palette_panel.h"
#include "platform/platform.h"

namespace burgolan {

bool isPaletteEntry(MainWindow& window, int index)
{
    PalettePanel& panel = *window.ListHolder();
    return index >= 0 && index <= window.state().last_building_index && index < panel.entryCount()
        && !panel.DisplayList(index)->image().isNull();
}

int lastCompleteEntry(MainWindow& window)
{
    int last = std::min(window.state().last_building_index, window.ListHolder()->entryCount() - 1);
    while (last >= 0 && !isPaletteEntry(window, last))
        --last;
    return last;
}

bool selectBuilding(MainWindow& window, int index)
{
    if (!isPaletteEntry(window, index))
        return false;
    PalettePanel& panel = *window.ListHolder();
    PictureBox& picture = *panel.DisplayList(index);
    const auto bitmap = readBitmap(picture.Tag);
    if (!bitmap) {
        platform().warning(&window,
                           QStringLiteral("There is a problem with the file '") + picture.Tag
                               + QStringLiteral("'. Please repair this file."),
                           QStringLiteral("Image Warning"));
        return false;
    }
    window.state().current_building = index;
    platform().setClipboardImage(picture.image());
    panel.frameEntry(index);
    window.ImageListBuilding().replace(*bitmap);
    window.Picture1() = *bitmap;
    return true;
}

} // namespace burgolan
