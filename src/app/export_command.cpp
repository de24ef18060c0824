#include "app/export_command.h"

#include "core/files/read_watch.h"
#include "town/files/town_reader.h"
#include "town/drawing_style.h"
#include "town/files/town_writer.h"
#include "core/print/page_layout.h"
#include "core/print/pdf_export.h"
#include "core/grid/grid_paint.h"
#include "core/print/sheet_choice.h"
#include "town/export/printed_town.h"
#include "town/items/town_items.h"
#include "platform/platform_terminal.h"
#include "town/town_document.h"
#include "town/vtt/player_walls.h"
#include "town/vtt/vtt_export.h"

#include <QFileInfo>
#include <QPageLayout>

#include <chrono>
#include <cstdio>
#include <future>

namespace burgolan {
namespace {

void say(const QString& text)
{
    std::fprintf(stderr, "burgolan: %s\n", text.toLocal8Bit().constData());
}

int refuse(const QString& text)
{
    say(text);
    return 1;
}

// One line on a terminal, written over as the work goes on; nothing anywhere else, so that a
// script's log holds only what went wrong.
class TerminalProgress {
public:
    TerminalProgress() : shown_(errorOutputIsTerminal()) {}
    ~TerminalProgress() { finish(); }

    void show(const QString& text)
    {
        if (!shown_)
            return;
        std::fprintf(stderr, "\r\033[K%s", text.toLocal8Bit().constData());
        std::fflush(stderr);
        open_ = true;
    }
    void finish()
    {
        if (open_)
            std::fputc('\n', stderr);
        open_ = false;
    }

private:
    bool shown_;
    bool open_ = false;
};

// The window opens a picture over its drawing style's BackColor, which starts as the style's own:
// an export lays transparent pixels over the same colour.
TownReadResult readWithProgress(const QString& path, TerminalProgress& progress)
{
    const QRgb background = DrawingStyle().BackColor.rgb();
    ReadWatch watch;
    const QString name = QFileInfo(path).fileName();
    std::future<TownReadResult> read = std::async(std::launch::async, [&] { return readTownFile(path, watch, background); });
    while (read.wait_for(std::chrono::milliseconds(200)) != std::future_status::ready)
        progress.show(QStringLiteral("Reading %1: %2%").arg(name).arg(watch.done(100)));
    return read.get();
}

// The grid --print-grid draws: the grid a first start has (the export reads no settings), its
// cell --pixels-per-cell when given.
GridLook exportGrid(const ExportRequest& request)
{
    GridLook grid;
    if (request.pixelsPerCell > 0)
        grid.geometry.cell = request.pixelsPerCell;
    return grid;
}

int writePdfExport(const ExportRequest& request, TownReadResult& read, TerminalProgress& progress)
{
    const QSize size = read.image->size();
    const QPageLayout page = pdfPageLayout(request.print, QPageLayout());
    const PagePlan plan = planPages(size, sheetOf(page, kPdfDpi), request.print, kExportNaturalDpi,
                                    request.pixelsPerCell);
    if (plan.count() == 0)
        return refuse(QStringLiteral("The town does not fit on a %1 page.").arg(QPageSize::name(request.print.pdfPageSize)));
    // The town as a document, for its layers; its picture moves into it, never copied.
    TownDocument town;
    if (read.items)
        town.replaceTown(std::move(*read.image), std::move(*read.items), request.input);
    else
        town.replaceTown(std::move(*read.image), request.input);
    read.image.reset();
    const PrintedTown printed(town, request.print.gameMasterLayers,
                              request.print.grid ? std::optional<GridLook>(exportGrid(request)) : std::nullopt);
    const std::vector<int> sheets = sheetsToPrint(plan, request.print, printed.blank());
    const QString name = QFileInfo(request.output).fileName();
    QString error;
    const PdfOutcome outcome = writePdf(
        request.output, printed.pixels(), size, plan, sheets, page,
        [&](int done) {
            progress.show(QStringLiteral("Writing %1: page %2 of %3").arg(name).arg(done).arg(sheets.size()));
            return true;
        },
        &error);
    progress.finish();
    if (outcome != PdfOutcome::Written)
        return refuse(QStringLiteral("%1 could not be written: %2").arg(request.output, error));
    return 0;
}

// A tabletop map of the town at 1:1, its cell the one asked for (there are no grid settings
// here), the buildings blocking sight.
int writeVttExport(const ExportRequest& request, TownReadResult& read, TerminalProgress& progress)
{
    TownDocument town;
    if (read.items)
        town.replaceTown(std::move(*read.image), std::move(*read.items), request.input);
    else
        town.replaceTown(std::move(*read.image), request.input);
    VttOptions options;
    options.grid.cell = request.pixelsPerCell;
    const QString name = QFileInfo(request.output).fileName();
    QString error;
    const VttOutcome outcome = writeVtt(request.output, town, options, playerWalls(town, QRect()),
                                        [&](int done, int total) {
                                            progress.show(QStringLiteral("Writing %1: %2%")
                                                              .arg(name).arg(qint64(done) * 100 / std::max(1, total)));
                                            return true;
                                        },
                                        &error);
    progress.finish();
    if (outcome != VttOutcome::Written)
        return refuse(QStringLiteral("%1 could not be written: %2").arg(request.output, error));
    return 0;
}

} // namespace

int runExport(const ExportRequest& request)
{
    if (!QFileInfo::exists(request.input))
        return refuse(QStringLiteral("%1 could not be opened: there is no such file.").arg(request.input));
    TerminalProgress progress;
    TownReadResult read = readWithProgress(request.input, progress);
    progress.finish();
    if (!read.ok())
        return refuse(QStringLiteral("%1 could not be opened: %2").arg(request.input, read.error));
    if (!read.notice.isEmpty())
        say(read.notice);

    if (request.pdf())
        return writePdfExport(request, read, progress);
    if (request.vtt)
        return writeVttExport(request, read, progress);

    progress.show(QStringLiteral("Writing %1").arg(QFileInfo(request.output).fileName()));
    QString error;
    const bool written = read.items ? saveTown(request.output, *request.town, *read.image, *read.items, &error)
                                    : saveTownFile(request.output, *request.town, *read.image, &error);
    progress.finish();
    if (!written)
        return refuse(QStringLiteral("%1 could not be written: %2").arg(request.output, error));
    return 0;
}

} // namespace burgolan
