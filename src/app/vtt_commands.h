#pragma once
// File > Export for Virtual Tabletop...: the window, then the .dd2vtt file to write, then the
// export with its progress bar. "Buildings block sight" and the cell for a town with no grid are
// remembered between runs.
#include "app/vtt_export_window.h"

class QWidget;

namespace burgolan {

class CommonDialog;
class MainWindow;
class TownDocument;

// On at first use.
bool loadVttBlockSight();
// The grid's own first cell until one is typed.
int loadVttNoGridCell();
void saveVttChoice(const VttChoice& choice);

void exportForTabletop(const TownDocument& document, CommonDialog& dialog, QWidget* parent);

// Connects File > Export for Virtual Tabletop....
void installVttCommands(MainWindow& window);

} // namespace burgolan
