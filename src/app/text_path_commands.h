#pragma once

namespace burgolan {

class MainWindow;

// Makes the Text Along Path tool and connects Tools > Text Along Path... (there while exactly one
// path is selected). Installed before the Text Label command, which then drops a label waiting to
// go along a path before it asks for its own text.
void installTextPathCommands(MainWindow& window);

} // namespace burgolan
