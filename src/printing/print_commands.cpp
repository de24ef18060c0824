#include "printing/print_commands.h"

#include "core/print/page_layout.h"
#include "core/print/pdf_export.h"
#include "platform/common_dialog.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "printing/print_options_window.h"
#include "printing/print_settings.h"
#include "town/town_document.h"

#include <QFileInfo>
#include <QPrinter>

namespace burgolan {

namespace {

// Print dialog flags: 64 print set-up; 4 no Selection choice; &H100000 no print-to-file.
constexpr int kPrintSetup = 64;
constexpr int kPrintNoSelectionNoFile = 0x100004;

// The progress bar counts the sheets.
const QString kExportText = QStringLiteral("Exporting the town to PDF...");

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

PrintContext printContext(QSize town, const QPrinter& printer, int gridCell)
{
    return {town, printer.pageLayout(), printer.resolution(), screenPixelsPerInch(), gridCell};
}

void pageSetup(CommonDialog& dialog, QPrinter& printer, QWidget* parent)
{
    dialog.Flags = 0;
    dialog.Flags = kPrintSetup;
    platform().showPrinter(parent, dialog, printer);
}

void printOptions(const PrintContext& context, QWidget* parent)
{
    PrintOptionsWindow window(loadPrintOptions(), context, parent);
    if (platform().runModal(window) == QDialog::Accepted)
        savePrintOptions(window.panel()->options());
}

void printTown(const TownDocument& document, CommonDialog& dialog, QPrinter& printer, int gridCell, QWidget* parent)
{
    dialog.Flags = 0;
    dialog.Flags = kPrintNoSelectionNoFile;
    dialog.CancelError = true;
    PrintOptionsPanel tab(loadPrintOptions(), printContext(document.size(), printer, gridCell));
    if (!platform().showPrinter(parent, dialog, printer, &tab))
        return;
    const PrintOptions options = tab.options();
    savePrintOptions(options);
    const int copies = dialog.Copies;
    const QImage& town = document.image();
    const bool natural = options.mode == PrintMode::Natural;
    const PagePlan plan = planPages(town.size(), sheetOf(printer.pageLayout(), printer.resolution()), options,
                                    screenPixelsPerInch(), gridCell);
    for (int copy = 1; copy <= copies; ++copy) {
        std::unique_ptr<PrintDocument> document = platform().beginDocument(printer);
        if (!document)
            return;
        bool drawn = true;
        if (natural)
            drawn = document->paintPicture(QPoint(0, 0), town);
        for (int i = 0; !natural && drawn && i < plan.count(); ++i)
            drawn = document->paintPage(town, plan.page(i));
        if (!drawn) {
            document->abort();
            return;
        }
        if (!document->end())
            return;
    }
}

void exportPdf(const TownDocument& document, CommonDialog& dialog, const QPrinter& printer, int gridCell,
               QWidget* parent)
{
    const QFileInfo townFile(document.fileName());
    dialog.InitDir = document.hasFile() ? townFile.absolutePath() : QString();
    dialog.FileName = (document.hasFile() ? townFile.completeBaseName() : QStringLiteral("Town")) + QStringLiteral(".pdf");
    dialog.DialogTitle = QStringLiteral("Export PDF");
    dialog.DefaultExt = QStringLiteral("pdf");
    dialog.Filter = QStringLiteral("PDF files (*.pdf)|*.pdf");
    dialog.FilterIndex = 1;
    dialog.Flags = 0;
    dialog.CancelError = true;
    if (!platform().showSave(parent, dialog) || dialog.FileName.isEmpty())
        return;
    const QString path = QFileInfo(withDefaultExtension(dialog.FileName, dialog.DefaultExt)).absoluteFilePath();

    const PrintOptions options = loadPrintOptions();
    const QPageLayout page = pdfPageLayout(options, printer.pageLayout());
    const PagePlan plan = planPages(document.size(), sheetOf(page, kPdfDpi), options, screenPixelsPerInch(), gridCell);
    std::unique_ptr<Progress> progress = platform().startProgress(parent, kExportText, plan.count());
    QString error;
    const PdfOutcome outcome = writePdf(path, document.image(), plan, page,
                                        [&progress](int done) { return progress->advance(done); }, &error);
    progress.reset();
    if (outcome == PdfOutcome::Failed)
        platform().warning(parent, QStringLiteral("The PDF could not be written to %1.").arg(path),
                           QStringLiteral("File Warning"), error);
}

} // namespace burgolan
