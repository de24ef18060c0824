#pragma once
// Applies the main window's layout (core/view/view_fit.h) to its controls: the minimum size and
// the placing of every control at a resize (the town view fits the town into its new size).
#include <QSize>

namespace burgolan {

class MainWindow;

// The smallest size of the window's own area (client area and menu bar) that gives an outer
// size of kMinWindowWidth x kMinWindowHeight with the frame the window has now.
QSize minimumInnerSize(const MainWindow& window);
// Sets that minimum on the window, and grows a window that is below it anyway (a nested resize).
void keepMinimumSize(MainWindow& window);

// Places every control for the window's current client area, keeping the palette's scroll
// position within its new range, then fits the town into its view.
void layoutMainWindow(MainWindow& window);

} // namespace burgolan
