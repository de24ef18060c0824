#pragma once
// View > Tool Bar: shows the tool bar above the client area, the window growing by it so that
// the palette and the town view keep their size; hidden at first start, remembered between runs.
namespace burgolan {

class MainWindow;
class ToolBar;

// Makes the tool bar (after every tool is registered) and wires its menu item.
ToolBar* installToolBar(MainWindow& window);

// Shows or hides the bar and grows or shrinks the window by it; before the window is first
// shown, the bar follows its menu item then.
void showToolBar(MainWindow& window, ToolBar& bar, bool shown);

} // namespace burgolan
