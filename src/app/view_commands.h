#pragma once

namespace burgolan {

class MainWindow;

// Connects the View menu's zoom items to the town view, the grid items (with File > Stamp Grid
// into Town) and the status bar item.
void installViewCommands(MainWindow& window);

} // namespace burgolan
