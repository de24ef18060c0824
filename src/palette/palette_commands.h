#pragma once

namespace burgolan {

class MainWindow;

// Open Building List and the clicks on palette pictures and names.
void installPaletteCommands(MainWindow& window);
void openBuildingList(MainWindow& window);

} // namespace burgolan
