#pragma once
// Applies the main window's layout (core/view/view_fit.h) to its controls: the minimum size, the
// placing of every control at a resize, the town view's scroll bars and canvas place, and the
// scrolling of the palette and the town.
#include <QPoint>
#include <QSize>

namespace burgolan {

class MainWindow;
struct TownFit;

// The canvas is a widget at whole-pixel places; a centred place that falls on a half pixel
// (an odd difference between view and town) goes to the pixel below it (floor).
int canvasPixel(double place);

// The smallest size of the window's own area (client area and menu bar) that gives an outer
// size of kMinWindowWidth x kMinWindowHeight with the frame the window has now.
QSize minimumInnerSize(const MainWindow& window);
// Sets that minimum on the window, and grows a window that is below it anyway (a nested resize).
void keepMinimumSize(MainWindow& window);

// Places every control for the window's current client area, keeping the palette's scroll
// position within its new range, then fits the town into its view.
void layoutMainWindow(MainWindow& window);

// Shows or hides the town scroll bars (ranges reset, positions 0) and places the canvas for
// the current town size and view size. Touches no pixel of the town.
void fitTownView(MainWindow& window);
// The same for a fit worked out already, with the bars shown at `scroll` (clamped to their
// ranges) instead of 0.
void applyTownFit(MainWindow& window, const TownFit& fit, QPoint scroll = {});

// Palette bar: moves the palette panel. Town bars: wipe the canvas overlay, then move the canvas.
void connectScrollBars(MainWindow& window);

} // namespace burgolan
