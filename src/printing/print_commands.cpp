#include "printing/print_commands.h"

#include "core/print/page_layout.h"
#include "core/print/pdf_export.h"
#include "platform/common_dialog.h"
#include "platform/export_path.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "printing/print_options_window.h"
#include "printing/print_settings.h"
#include "core/grid/grid_paint.h"
#include "core/print/sheet_choice.h"
#include "town/export/printed_town.h"
#include "town/town_document.h"

#include <QPrinter>

namespace burgolan {

namespace {

// Print dialog flags: 64 print set-up; 4 no Selection choice; &H100000 no print-to-file.
constexpr int kPrintSetup = 64;
constexpr int kPrintNoSelectionNoFile = 0x100004;

// The progress bar counts the sheets.
const QString kExportText = QStringLiteral("Exporting the town to PDF...");

PrintedTown printedTown(const TownDocument& document, const PrintOptions& options, const GridLook& grid)
{
    return PrintedTown(document, options.gameMasterLayers, options.grid ? std::optional<GridLook>(grid) : std::nullopt);
}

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
    return {town, printer.pageLayout(), printer.resolution(), screenPixelsPerInch(), gridCell, {}};
}

PrintContext printContext(const TownDocument& town, const QPrinter& printer, int gridCell)
{
    PrintContext context = printContext(town.size(), printer, gridCell);
    context.blank = [&town](const QRect& part, bool gameMaster) {
        return PrintedTown(town, gameMaster, std::nullopt).blank()(part);
    };
    return context;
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

void printTown(const TownDocument& document, CommonDialog& dialog, QPrinter& printer, int gridCell,
               const GridLook& grid, QWidget* parent)
{
    dialog.Flags = 0;
    dialog.Flags = kPrintNoSelectionNoFile;
    dialog.CancelError = true;
    PrintOptionsPanel tab(loadPrintOptions(), printContext(document, printer, gridCell));
    if (!platform().showPrinter(parent, dialog, printer, &tab))
        return;
    const PrintOptions options = tab.options();
    savePrintOptions(options);
    const int copies = dialog.Copies;
    const QImage& town = document.image();
    const bool natural = options.mode == PrintMode::Natural;
    const PagePlan plan = planPages(town.size(), sheetOf(printer.pageLayout(), printer.resolution()), options,
                                    screenPixelsPerInch(), gridCell);
    const PrintedTown printed = printedTown(document, options, grid);
    const PagePixels pixels = printed.pixels();
    const std::vector<int> sheets = sheetsToPrint(plan, options, printed.blank());
    // At Natural size without the town itself: the pixels that reach onto the page, composed once.
    QImage naturalPart;
    QPoint naturalAt;
    if (natural && !printed.townItself() && plan.count() > 0) {
        const QRect part = plan.page(0).town & town.rect();
        naturalPart = pixels(part, part.size());
        naturalAt = part.topLeft();
        if (naturalPart.isNull())
            return;
    }
    for (int copy = 1; copy <= copies; ++copy) {
        std::unique_ptr<PrintDocument> document = platform().beginDocument(printer);
        if (!document)
            return;
        bool drawn = true;
        if (natural)
            drawn = printed.townItself() ? document->paintPicture(QPoint(0, 0), town)
                                         : document->paintPicture(naturalAt, naturalPart);
        for (std::size_t i = 0; !natural && drawn && i < sheets.size(); ++i) {
            const PrintPage page = plan.page(sheets[i]);
            drawn = printed.townItself() ? document->paintPage(town, page)
                                         : document->paintPage(pixels, town.size(), page);
        }
        if (!drawn) {
            document->abort();
            return;
        }
        if (!document->end())
            return;
    }
}

void exportPdf(const TownDocument& document, CommonDialog& dialog, const QPrinter& printer, int gridCell,
               const GridLook& grid, QWidget* parent)
{
    const std::optional<QString> chosen = askExportPath(document.fileName(), dialog, QStringLiteral("Export PDF"),
                                                        QStringLiteral("pdf"), QStringLiteral("PDF files (*.pdf)|*.pdf"), parent);
    if (!chosen)
        return;
    const QString& path = *chosen;

    const PrintOptions options = loadPrintOptions();
    const QPageLayout page = pdfPageLayout(options, printer.pageLayout());
    const PagePlan plan = planPages(document.size(), sheetOf(page, kPdfDpi), options, screenPixelsPerInch(), gridCell);
    const PrintedTown printed = printedTown(document, options, grid);
    const std::vector<int> sheets = sheetsToPrint(plan, options, printed.blank());
    std::unique_ptr<Progress> progress = platform().startProgress(parent, kExportText, int(sheets.size()));
    QString error;
    const PdfOutcome outcome = writePdf(path, printed.pixels(), document.size(), plan, sheets, page,
                                        [&progress](int done) { return progress->advance(done); }, &error);
    progress.reset();
    if (outcome == PdfOutcome::Failed)
        platform().warning(parent, QStringLiteral("The PDF could not be written to %1.").arg(path),
                           QStringLiteral("File Warning"), error);
}

} // namespace burgolan
