#include "printing/print_commands.h"

#include "app/main_window.h"
#include "canvas/town_canvas.h"
#include "platform/platform.h"

#include <QAction>
#include <QPrinter>

namespace burgolan {

namespace {

// Print dialog flags: 64 print set-up; 4 no Selection choice; &H100000 no print-to-file.
constexpr int kPrintSetup = 64;
constexpr int kPrintNoSelectionNoFile = 0x100004;

// Owns the printer settings for the main window's life. The printer is made on first use:
// asking the system for its printers can take a moment and is not needed at start.
class PrinterSettings : public QObject {
public:
    explicit PrinterSettings(QObject* parent)
        : QObject(parent)
    {
        setObjectName(QStringLiteral("printerSettings"));
    }
    QPrinter& printer()
    {
        if (!printer_) {
            printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer_->setDocName(QStringLiteral("Burgolan"));
        }
        return *printer_;
    }

private:
    std::unique_ptr<QPrinter> printer_;
};

} // namespace

void pageSetup(MainWindow& window, QPrinter& printer)
{
    CommonDialog& dialog = window.CommonDialog1();
    dialog.Flags = 0;
    dialog.Flags = kPrintSetup;
    platform().showPrinter(&window, dialog, printer);
}

void printTown(MainWindow& window, QPrinter& printer)
{
    CommonDialog& dialog = window.CommonDialog1();
    dialog.Flags = 0;
    dialog.Flags = kPrintNoSelectionNoFile;
    dialog.CancelError = true;
    if (!platform().showPrinter(&window, dialog, printer))
        return;
    const int copies = dialog.Copies;
    const QImage& town = window.PictureTown()->surface().image();
    for (int copy = 1; copy <= copies; ++copy) {
        std::unique_ptr<PrintDocument> document = platform().beginDocument(printer);
        if (!document)
            return;
        if (!document->paintPicture(QPoint(0, 0), town)) {
            document->abort();
            return;
        }
        if (!document->end())
            return;
    }
}

void installPrintingCommands(MainWindow& window)
{
    auto* settings = new PrinterSettings(&window);
    const MenuActions& menus = window.menus();
    QObject::connect(menus.mPageSetup, &QAction::triggered, &window,
                     [&window, settings] { pageSetup(window, settings->printer()); });
    QObject::connect(menus.mPrint, &QAction::triggered, &window,
                     [&window, settings] { printTown(window, settings->printer()); });
    QObject::connect(menus.mPrintPreview, &QAction::triggered, &window, [&window] { printPreview(window); });
}

} // namespace burgolan
