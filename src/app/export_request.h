#pragma once
// What `burgolan --export OUT IN` asks for, read from the command line before any window
// system exists.
#include "core/files/town_format.h"
#include "core/print/print_options.h"

#include <QString>

#include <optional>
#include <variant>

class QCommandLineParser;

namespace burgolan {

struct ExportRequest {
    QString output;
    QString input;
    std::optional<TownFormat> town; // the town format written; none for a PDF or a tabletop map
    bool vtt = false;               // a virtual tabletop map (.dd2vtt)
    PrintOptions print;             // a PDF's layout, on a page of its own (A4 unless asked)
    // A PDF's grid cell in town pixels, printed an inch, 0 for none; a tabletop map's pixels per
    // cell (the town at 1:1, there being no grid settings here).
    int pixelsPerCell = 0;

    bool pdf() const { return !town && !vtt; }
};

// The export options (--export, --export-format, --pixels-per-cell and the print options).
void describeExportOptions(QCommandLineParser& options);

// True when the command line asks for an export.
bool asksForExport(const QCommandLineParser& options);

// The export the parsed command line asks for, or a message saying what is wrong with it.
std::variant<ExportRequest, QString> exportRequest(const QCommandLineParser& options);

} // namespace burgolan
