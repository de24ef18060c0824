#pragma once
// The Edit menu's commands on placed items (Cut, Copy, Paste, Delete, Select All, Select None,
// Bring to Front, Send to Back, Mirror): they work on the town's selection whatever tool is in
// use. The commands that act on the selection only while the selection tool is in use: the Rotate
// menu turns selected buildings and labels, Text Font, Text Color and Text Halo restyle selected
// labels; in every other tool (or without such a selection) they do what they always did.
namespace burgolan {

class MainWindow;

void installItemCommands(MainWindow& window);

// True when the selection tool is in use and the selection holds a building or a label not set
// along a curve: the Rotate menu's item `item` (0..7) then turned the selected buildings and
// labels, in one step. While the selection tool is in use the Rotate menu is enabled only then.
bool turnSelectionByMenu(MainWindow& window, int item);
// The same for Repeat Prev. Rotate.
bool turnSelectionAgain(MainWindow& window);
// True when the selection tool is in use and the selection holds a label: its dialog then
// restyled the selected labels (or was cancelled).
bool restyleSelectedFont(MainWindow& window);
bool restyleSelectedColour(MainWindow& window);
bool restyleSelectedHalo(MainWindow& window);

} // namespace burgolan
