#pragma once

class QPrinter;

namespace burgolan {

class MainWindow;

// Page Setup, Print Preview and Print of the File menu. The printer settings are made once
// and kept for the main window's life, so the choices of either dialog reach later prints.
void installPrintingCommands(MainWindow& window);

// The print set-up dialog on `printer`; a cancel changes nothing.
void pageSetup(MainWindow& window, QPrinter& printer);
// The print dialog, then one single-page document per copy with the town's persistent image
// at the printable area's top-left corner at its natural size. A cancel or any failure ends
// the command quietly; a document cut short is dropped, not sent.
void printTown(MainWindow& window, QPrinter& printer);
// Shows the town reduced in frmPreview and scrolls the town view to a double-clicked place.
void printPreview(MainWindow& window);

} // namespace burgolan
