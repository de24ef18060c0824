#pragma once
// Page Setup, Print Options, Print Preview, Print and Export PDF of the File menu.
#include <QObject>
#include <QSize>

#include <memory>

class QPrinter;
class QScrollBar;
class QWidget;

namespace burgolan {

class CommonDialog;
class TownDocument;
struct GridLook;
struct PrintContext;

// Owns the printer settings for the main window's life, so the choices of either dialog reach
// later prints. The printer is made on first use: asking the system for its printers can take a
// moment and is not needed at start.
class PrinterSettings : public QObject {
    Q_OBJECT
public:
    explicit PrinterSettings(QObject* parent);
    ~PrinterSettings() override;
    QPrinter& printer();

private:
    std::unique_ptr<QPrinter> printer_;
};

// What the page layouts of `town` on `printer` depend on; `gridCell` is the town's grid cell in
// pixels, 0 without a grid.
PrintContext printContext(QSize town, const QPrinter& printer, int gridCell);
// The same with the blank rectangles of `town` known, so that skipped sheets are counted.
PrintContext printContext(const TownDocument& town, const QPrinter& printer, int gridCell);

// The print set-up dialog on `printer`; a cancel changes nothing.
void pageSetup(CommonDialog& dialog, QPrinter& printer, QWidget* parent);
// frmPrintOptions; OK remembers the choice.
void printOptions(const PrintContext& context, QWidget* parent);
// The print dialog with the Print Options as a tab, then one document per copy. At Natural size
// the document is a single page with the town's persistent image at the printable area's top-left
// corner at its natural size; otherwise it holds a sheet per page of the layout (a poster's blank
// sheets left out when the options say). The game master's layers are printed only when the
// options say, and `grid` is drawn over the town when they ask for the grid. The options the
// dialog was accepted with are remembered. A cancel or any failure ends the command quietly; a
// document cut short is dropped, not sent.
void printTown(const TownDocument& document, CommonDialog& dialog, QPrinter& printer, int gridCell,
               const GridLook& grid, QWidget* parent);
// Asks for a PDF file and writes the remembered layout into it, a page per sheet, at the
// printer's page size or the one the options name, under a progress bar with Cancel. A cancelled
// or failed export leaves no file behind; a failure is reported. The layers, the grid and blank
// sheets as for printing.
void exportPdf(const TownDocument& document, CommonDialog& dialog, const QPrinter& printer, int gridCell,
               const GridLook& grid, QWidget* parent);
// Shows the town reduced in frmPreview (as printed: the game master's layers and the grid as the
// options say) with the printed pages' rectangles over it, and scrolls
// the town view (whose size is `view`, whose zoom is `zoom` and whose scroll bars these are) to a
// double-clicked place.
void printPreview(const TownDocument& document, const PrintContext& context, const GridLook& grid, double zoom,
                  QScrollBar& horizontal, QScrollBar& vertical, QSize view, QWidget* parent);

} // namespace burgolan
