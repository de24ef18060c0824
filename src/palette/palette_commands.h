#pragma once
#include <functional>

class QAction;

namespace burgolan {

class BuildingPalette;
class CommonDialog;

// What Open Building List shows from the moment it asks for a list until the list is loaded.
struct ListLoadScreen {
    std::function<void()> show;
    std::function<void()> hide;
};

// Open Building List and the clicks on palette pictures and names.
void installPaletteCommands(BuildingPalette& palette, CommonDialog& dialog, QAction& openList,
                            ListLoadScreen screen);
void openBuildingList(BuildingPalette& palette, CommonDialog& dialog, const ListLoadScreen& screen);

} // namespace burgolan
