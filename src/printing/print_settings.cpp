#include "printing/print_settings.h"

#include "platform/settings.h"

#include <algorithm>

namespace burgolan {

namespace {

const QString kMode = QStringLiteral("Print/Mode");
const QString kPixelsPerUnit = QStringLiteral("Print/PixelsPerUnit");
const QString kUnit = QStringLiteral("Print/Unit");
const QString kGridCell = QStringLiteral("Print/GridCellScale");
const QString kOverlap = QStringLiteral("Print/OverlapMm");
const QString kTurn = QStringLiteral("Print/TurnToPage");
const QString kPdfPrinterPage = QStringLiteral("Print/PdfPrinterPage");
const QString kPdfPageSize = QStringLiteral("Print/PdfPageSize");
const QString kPdfLandscape = QStringLiteral("Print/PdfLandscape");
const QString kGameMaster = QStringLiteral("Print/GameMasterLayers");
const QString kGrid = QStringLiteral("Print/Grid");
const QString kSkipBlank = QStringLiteral("Print/SkipBlankSheets");

} // namespace

PrintOptions loadPrintOptions()
{
    const auto settings = programSettings();
    PrintOptions options;
    const QString mode = settings->value(kMode).toString();
    if (const std::optional<PrintMode> named = printModeNamed(mode))
        options.mode = *named;
    options.pixelsPerUnit = std::clamp(settings->value(kPixelsPerUnit, options.pixelsPerUnit).toDouble(),
                                       kMinPixelsPerUnit, kMaxPixelsPerUnit);
    options.unit = settings->value(kUnit).toString() == QLatin1String("cm") ? ScaleUnit::Centimetre : ScaleUnit::Inch;
    options.gridCellScale = settings->value(kGridCell, false).toBool();
    options.overlapMm = std::clamp(settings->value(kOverlap, options.overlapMm).toDouble(), 0.0, kMaxOverlapMm);
    options.turnToPage = settings->value(kTurn, false).toBool();
    options.pdfPrinterPage = settings->value(kPdfPrinterPage, true).toBool();
    const int size = settings->value(kPdfPageSize, int(options.pdfPageSize)).toInt();
    if (size >= 0 && size < int(QPageSize::LastPageSize) && size != int(QPageSize::Custom))
        options.pdfPageSize = QPageSize::PageSizeId(size);
    options.pdfLandscape = settings->value(kPdfLandscape, false).toBool();
    options.gameMasterLayers = settings->value(kGameMaster, false).toBool();
    options.grid = settings->value(kGrid, false).toBool();
    options.skipBlankSheets = settings->value(kSkipBlank, true).toBool();
    return options;
}

void savePrintOptions(const PrintOptions& options)
{
    const auto settings = programSettings();
    settings->setValue(kMode, QString(printModeName(options.mode)));
    settings->setValue(kPixelsPerUnit, options.pixelsPerUnit);
    settings->setValue(kUnit, options.unit == ScaleUnit::Centimetre ? QStringLiteral("cm") : QStringLiteral("inch"));
    settings->setValue(kGridCell, options.gridCellScale);
    settings->setValue(kOverlap, options.overlapMm);
    settings->setValue(kTurn, options.turnToPage);
    settings->setValue(kPdfPrinterPage, options.pdfPrinterPage);
    settings->setValue(kPdfPageSize, int(options.pdfPageSize));
    settings->setValue(kPdfLandscape, options.pdfLandscape);
    settings->setValue(kGameMaster, options.gameMasterLayers);
    settings->setValue(kGrid, options.grid);
    settings->setValue(kSkipBlank, options.skipBlankSheets);
}

} // namespace burgolan
