#include "app/export_request.h"

#include "core/grid/grid_geometry.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QPageSize>

namespace burgolan {
namespace {

const QString kExport = QStringLiteral("export");
const QString kFormat = QStringLiteral("export-format");
const QString kPixelsPerCell = QStringLiteral("pixels-per-cell");
const QString kLayout = QStringLiteral("print-layout");
const QString kPixelsPerInch = QStringLiteral("pixels-per-inch");
const QString kPageSize = QStringLiteral("page-size");
const QString kLandscape = QStringLiteral("landscape");
const QString kPdf = QStringLiteral("pdf");
const QString kGameMaster = QStringLiteral("print-gm-layers");
const QString kGrid = QStringLiteral("print-grid");
const QString kKeepBlank = QStringLiteral("keep-blank-sheets");
const QString kVtt = QStringLiteral("dd2vtt");

// A tabletop map's cell without a --pixels-per-cell: the grid's own first cell.
constexpr int kDefaultVttCell = GridGeometry().cell;

// Every extension an export can be named with, for the messages: ".ora, .bmp, ... or .pdf".
QString knownExtensions()
{
    QStringList names;
    for (const WritableFormat& format : writableFormats()) {
        for (const QString& suffix : format.suffixes)
            names << QLatin1Char('.') + suffix;
    }
    return names.join(QStringLiteral(", ")) + QStringLiteral(", .pdf or .dd2vtt");
}

// The format a name (an extension, or the value of --export-format) gives: the town format, or
// none for a PDF or (`vtt`) a tabletop map; false when it names nothing that is written here.
bool formatNamed(const QString& suffix, std::optional<TownFormat>& town, bool& vtt)
{
    const QString lower = suffix.toLower();
    vtt = lower == kVtt;
    if (lower == kPdf || vtt) {
        town.reset();
        return true;
    }
    for (const WritableFormat& format : writableFormats()) {
        if (format.suffixes.contains(lower)) {
            town = format.format;
            return true;
        }
    }
    return false;
}

std::optional<QPageSize::PageSizeId> pageSizeNamed(const QString& name)
{
    for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
        const auto size = QPageSize::PageSizeId(id);
        if (QPageSize::key(size).compare(name, Qt::CaseInsensitive) == 0)
            return size;
    }
    return std::nullopt;
}

// A number in [low, high] from option `name`, or a message.
std::variant<double, QString> numberOption(const QCommandLineParser& options, const QString& name, double low,
                                           double high)
{
    bool ok = false;
    const double value = options.value(name).toDouble(&ok);
    if (!ok || !(value >= low && value <= high))
        return QStringLiteral("--%1 takes a number from %2 to %3, not '%4'.")
            .arg(name).arg(low).arg(high).arg(options.value(name));
    return value;
}

} // namespace

void describeExportOptions(QCommandLineParser& options)
{
    options.addOption({kExport,
                       QStringLiteral("Writes the town TOWN to OUT without a window, in the format OUT's extension names "
                                      "(%1), and ends.").arg(knownExtensions()),
                       QStringLiteral("OUT")});
    options.addOption({kFormat, QStringLiteral("The format to export, whatever OUT's extension says: ora, bmp, png, "
                                               "jpg, webp, pdf or dd2vtt."),
                       QStringLiteral("FORMAT")});
    options.addOption({kLayout, QStringLiteral("PDF: how the town goes onto its pages: natural (96 town pixels an "
                                               "inch), fit, scale or poster. Natural unless a scale is given, then scale."),
                       QStringLiteral("LAYOUT")});
    options.addOption({kPixelsPerInch, QStringLiteral("PDF: town pixels per inch for the scale and poster layouts "
                                                      "(default 100)."),
                       QStringLiteral("N")});
    options.addOption({kPixelsPerCell, QStringLiteral("PDF: the town's grid cell in pixels; one cell prints an inch "
                                                      "with the scale and poster layouts. dd2vtt: the map's pixels per "
                                                      "grid cell, the town's own cell at 1:1 (default %1).")
                                           .arg(kDefaultVttCell),
                       QStringLiteral("N")});
    options.addOption({kPageSize, QStringLiteral("PDF: the paper, A4 unless named (A3, Letter, ...), with 10 mm margins."),
                       QStringLiteral("SIZE")});
    options.addOption({kLandscape, QStringLiteral("PDF: the pages lie on their long side.")});
    options.addOption({kGameMaster, QStringLiteral("PDF: print the game master's layers too (left out unless given).")});
    options.addOption({kGrid, QStringLiteral("PDF: draw a square grid over the town, black at half opacity, its "
                                             "cell --pixels-per-cell pixels (32 unless given).")});
    options.addOption({kKeepBlank, QStringLiteral("PDF: keep the poster's sheets that show only the background "
                                                  "(left out unless given, never all of them).")});
}

bool asksForExport(const QCommandLineParser& options)
{
    return options.isSet(kExport);
}

std::variant<ExportRequest, QString> exportRequest(const QCommandLineParser& options)
{
    ExportRequest request;
    request.output = options.value(kExport);
    const QStringList towns = options.positionalArguments();
    if (towns.size() != 1)
        return QStringLiteral("--export converts one town: name it after OUT (burgolan --export OUT TOWN).");
    request.input = towns.first();
    if (request.output.isEmpty())
        return QStringLiteral("--export needs the name of the file to write.");

    const bool formatGiven = options.isSet(kFormat);
    const QString suffix = formatGiven ? options.value(kFormat) : QFileInfo(request.output).suffix();
    if (!formatNamed(suffix, request.town, request.vtt)) {
        if (formatGiven)
            return QStringLiteral("--export-format '%1' is not a format written here: name one of %2.")
                .arg(suffix, knownExtensions().remove(QLatin1Char('.')));
        if (suffix.isEmpty())
            return QStringLiteral("%1 has no extension to tell the format: name it with %2, or give --export-format.")
                .arg(request.output, knownExtensions());
        return QStringLiteral("Files named .%1 cannot be written: name the file with %2, or give --export-format.")
            .arg(suffix, knownExtensions());
    }

    if (request.vtt) {
        for (const QString& name : {kLayout, kPixelsPerInch, kPageSize, kLandscape, kGameMaster, kGrid, kKeepBlank}) {
            if (options.isSet(name))
                return QStringLiteral("--%1 applies only to a PDF export.").arg(name);
        }
        request.pixelsPerCell = kDefaultVttCell;
        if (options.isSet(kPixelsPerCell)) {
            const auto number = numberOption(options, kPixelsPerCell, kMinGridCell, kMaxGridCell);
            if (const QString* error = std::get_if<QString>(&number))
                return *error;
            request.pixelsPerCell = int(std::get<double>(number));
            if (request.pixelsPerCell != std::get<double>(number))
                return QStringLiteral("--pixels-per-cell takes a whole number of pixels.");
        }
        return request;
    }
    const QStringList printOptions{kLayout, kPixelsPerInch, kPixelsPerCell, kPageSize, kLandscape,
                                   kGameMaster, kGrid, kKeepBlank};
    if (!request.pdf()) {
        for (const QString& name : printOptions) {
            if (options.isSet(name))
                return QStringLiteral("--%1 applies only to a PDF export.").arg(name);
        }
        return request;
    }

    PrintOptions& print = request.print;
    print.pdfPrinterPage = false; // there is no printer here: the page is the PDF's own
    print.pdfLandscape = options.isSet(kLandscape);
    print.gameMasterLayers = options.isSet(kGameMaster);
    print.grid = options.isSet(kGrid);
    print.skipBlankSheets = !options.isSet(kKeepBlank);
    if (options.isSet(kPageSize)) {
        const std::optional<QPageSize::PageSizeId> size = pageSizeNamed(options.value(kPageSize));
        if (!size)
            return QStringLiteral("--page-size '%1' is not a paper size Qt knows (A4, A3, Letter, Legal, ...).")
                .arg(options.value(kPageSize));
        print.pdfPageSize = *size;
    }
    if (options.isSet(kPixelsPerInch) && options.isSet(kPixelsPerCell))
        return QStringLiteral("Give --pixels-per-inch or --pixels-per-cell, not both.");
    if (options.isSet(kPixelsPerInch)) {
        const auto number = numberOption(options, kPixelsPerInch, kMinPixelsPerUnit, kMaxPixelsPerUnit);
        if (const QString* error = std::get_if<QString>(&number))
            return *error;
        print.pixelsPerUnit = std::get<double>(number);
    }
    if (options.isSet(kPixelsPerCell)) {
        const auto number = numberOption(options, kPixelsPerCell, kMinPixelsPerUnit, kMaxPixelsPerUnit);
        if (const QString* error = std::get_if<QString>(&number))
            return *error;
        request.pixelsPerCell = int(std::get<double>(number));
        if (request.pixelsPerCell != std::get<double>(number))
            return QStringLiteral("--pixels-per-cell takes a whole number of pixels.");
        print.gridCellScale = true;
    }
    const bool scaleGiven = options.isSet(kPixelsPerInch) || options.isSet(kPixelsPerCell);
    print.mode = scaleGiven ? PrintMode::Scale : PrintMode::Natural;
    if (options.isSet(kLayout)) {
        const QString name = options.value(kLayout).toLower();
        const std::optional<PrintMode> named = printModeNamed(name);
        if (!named)
            return QStringLiteral("--print-layout is natural, fit, scale or poster, not '%1'.").arg(options.value(kLayout));
        print.mode = *named;
        if (scaleGiven && (print.mode == PrintMode::Natural || print.mode == PrintMode::Fit))
            return QStringLiteral("A scale applies to the scale and poster layouts, not to %1.").arg(name);
    }
    return request;
}

} // namespace burgolan
