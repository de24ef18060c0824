#pragma once
// File > New Town: asks before discarding unsaved drawing, lets the user choose a size in
// frmNew, and gives the canvas a blank town of that size, fitted into the view.
namespace burgolan {

class MainWindow;

void newTown(MainWindow& window);

// Connects mNew.
void installNewTown(MainWindow& window);

} // namespace burgolan
