#include "printing/print_commands.h"

#include "platform/common_dialog.h"
#include "platform/platform.h"
#include "town/town_document.h"

#include <QPrinter>

namespace burgolan {

namespace {

// Print dialog flags: 64 print set-up; 4 no Selection choice; &H100000 no print-to-file.
constexpr int kPrintSetup = 64;
constexpr int kPrintNoSelectionNoFile = 0x100004;

} // namespace

PrinterSettings::PrinterSettings(QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("printerSettings"));
}

PrinterSettings::~PrinterSettings() = default;

QPrinter& PrinterSettings::printer()
{
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setDocName(QStringLiteral("Burgolan"));
    }
    return *printer_;
}

void pageSetup(CommonDialog& dialog, QPrinter& printer, QWidget* parent)
{
    dialog.Flags = 0;
    dialog.Flags = kPrintSetup;
    platform().showPrinter(parent, dialog, printer);
}

void printTown(const TownDocument& document, CommonDialog& dialog, QPrinter& printer, QWidget* parent)
{
    dialog.Flags = 0;
    dialog.Flags = kPrintNoSelectionNoFile;
    dialog.CancelError = true;
    if (!platform().showPrinter(parent, dialog, printer))
        return;
    const int copies = dialog.Copies;
    const QImage& town = document.image();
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

} // namespace burgolan
