#pragma once

namespace burgolan {

class MainWindow;

// Connects Tools > Line the Street... (there while exactly one path is selected).
void installLineStreetCommands(MainWindow& window);

} // namespace burgolan
