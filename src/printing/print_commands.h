#pragma once
// Page Setup, Print Preview and Print of the File menu.
#include <QObject>
#include <QSize>

#include <memory>

class QPrinter;
class QScrollBar;
class QWidget;

namespace burgolan {

class CommonDialog;
class TownDocument;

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

// The print set-up dialog on `printer`; a cancel changes nothing.
void pageSetup(CommonDialog& dialog, QPrinter& printer, QWidget* parent);
// The print dialog, then one single-page document per copy with the town's persistent image
// at the printable area's top-left corner at its natural size. A cancel or any failure ends
// the command quietly; a document cut short is dropped, not sent.
void printTown(const TownDocument& document, CommonDialog& dialog, QPrinter& printer, QWidget* parent);
// Shows the town reduced in frmPreview and scrolls the town view (whose size is `view`, whose
// zoom is `zoom` and whose scroll bars these are) to a double-clicked place.
void printPreview(const TownDocument& document, double zoom, QScrollBar& horizontal, QScrollBar& vertical,
                  QSize view, QWidget* parent);

} // namespace burgolan
