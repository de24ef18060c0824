#pragma once
// Building mode: the preview that follows the pointer, the stamp of a left press, the
// scatter of a left drag, the space bar's random pick, and the Tools menu's alignment,
// gap and pointer settings.
namespace burgolan {

class MainWindow;

// Left press: draws the current building into the town and starts a possible scatter.
void stampBuilding(MainWindow& window, double x, double y);
// A building-mode move: scatter while the left button is held, then the preview.
void buildingModeMove(MainWindow& window, double x, double y);
// Wipes the overlay and draws the current building there at (x, y).
void redrawPreview(MainWindow& window, double x, double y);
// One step of a left drag: may stamp a random building, counting it in the caption.
void scatterStep(MainWindow& window, double x, double y);
// The space bar: a random entry other than the first becomes the current building.
void pickRandomBuilding(MainWindow& window);

void toggleAlignment(MainWindow& window);

// Connects the canvas dispatch and the Tools menu's building-mode items.
void installBuildingMode(MainWindow& window);

} // namespace burgolan
