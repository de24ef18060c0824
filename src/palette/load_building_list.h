#pragma once

namespace burgolan {

class MainWindow;

// Reads the current list file into the palette and reports its own failures.
void load_building_list(MainWindow& window);

} // namespace burgolan
