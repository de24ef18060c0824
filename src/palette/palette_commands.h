#pragma once
#include <functional>

class QAction;
class QString;

namespace burgolan {

class BuildingPalette;
class CommonDialog;
class PalettePanel;

// What Open Building List shows from the moment it asks for a list until the list is loaded.
struct ListLoadScreen {
    std::function<void()> show;
    std::function<void()> hide;
};

// Open Building List and the clicks on the panel's pictures and names.
void installPaletteCommands(BuildingPalette& palette, PalettePanel& panel, CommonDialog& dialog, QAction& openList,
                            ListLoadScreen screen);
void openBuildingList(BuildingPalette& palette, CommonDialog& dialog, const ListLoadScreen& screen);
// Loads the list in `path` into the palette as Open Building List does once a list is chosen;
// `screen` is showing already and is hidden when the list is in.
void loadListFile(BuildingPalette& palette, const QString& path, const ListLoadScreen& screen);

} // namespace burgolan
