#pragma once

namespace burgolan {

class MainWindow;

// Connects every menu item and control event of the main window to its command.
void installCommands(MainWindow& window);

} // namespace burgolan
