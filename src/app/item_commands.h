#pragma once
// The Edit menu's commands on placed items (Cut, Copy, Paste, Delete, Bring to Front, Send to
// Back, Mirror) and the commands that act on the selection when the selection tool holds one:
// the Rotate menu turns selected buildings, Text Font, Text Color and Text Halo restyle
// selected labels. Without a selection they do what they always did.
namespace burgolan {

class MainWindow;

void installItemCommands(MainWindow& window);

// True when the selection tool is in use and holds a building: the Rotate menu's item `item`
// (0..7) then turned the selected buildings.
bool turnSelectedBuildings(MainWindow& window, int item);
// The same for Repeat Prev. Rotate.
bool turnSelectedBuildingsAgain(MainWindow& window);
// True when the selection tool is in use and holds a label: its dialog then restyled the
// selected labels (or was cancelled).
bool restyleSelectedFont(MainWindow& window);
bool restyleSelectedColour(MainWindow& window);
bool restyleSelectedHalo(MainWindow& window);

} // namespace burgolan
