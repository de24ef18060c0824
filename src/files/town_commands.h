#pragma once
// File > Open Town, Save Town and Save Town As: a town is stored as one BMP picture of the
// canvas. Opening replaces the canvas by the file's picture; saving writes the canvas and
// clears town_changed only when the file really holds the town.
namespace burgolan {

class MainWindow;

// Asks before discarding unsaved drawing, lets the user choose a file and makes its picture
// the town. A file that cannot be read as a town leaves everything as it was.
void openTown(MainWindow& window);

// Writes the town to town_file. Does nothing while mSave is disabled.
void saveTown(MainWindow& window);

// Lets the user choose a file name (town_file suggested) and writes the town there.
void saveTownAs(MainWindow& window);

// Connects mOpen, mSave and mSaveAs.
void installTownCommands(MainWindow& window);

} // namespace burgolan
