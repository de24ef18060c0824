#pragma once
// How the town goes onto paper: the choice of the Print Options window, remembered between runs.
#include <QPageSize>
#include <QString>

#include <optional>

namespace burgolan {

enum class PrintMode {
    Natural, // one page, one town pixel per screen pixel, from the top-left corner, cut at the edges
    Fit,     // one page, the whole town as large as fits, centred
    Scale,   // one page at a chosen scale, from the top-left corner, cut at the edges
    Poster,  // at a chosen scale across as many pages as the town needs
};

enum class ScaleUnit { Inch, Centimetre };

inline constexpr double kMinPixelsPerUnit = 1;
inline constexpr double kMaxPixelsPerUnit = 2400;
inline constexpr double kMaxOverlapMm = 20;
// With a grid cell chosen as the scale, one cell is an inch, or 2.5 cm.
inline constexpr double kGridCellCentimetres = 2.5;

struct PrintOptions {
    PrintMode mode = PrintMode::Natural;
    double pixelsPerUnit = 100; // town pixels per inch or per centimetre
    ScaleUnit unit = ScaleUnit::Inch;
    bool gridCellScale = false; // one grid cell is one inch (2.5 cm), when the town has a grid
    double overlapMm = 10;      // what neighbouring poster pages share, 0..kMaxOverlapMm
    bool turnToPage = false;    // a wide town on an upright page (or the other way) is turned
    // The PDF's pages: the printer's page, or a size of their own with 10 mm margins.
    bool pdfPrinterPage = true;
    QPageSize::PageSizeId pdfPageSize = QPageSize::A4;
    bool pdfLandscape = false;
    bool gameMasterLayers = false; // the game master's layers printed too
    bool grid = false;             // Grid Settings' grid drawn over the printed town
    bool skipBlankSheets = true;   // poster sheets showing only the background are left out

    bool operator==(const PrintOptions&) const = default;
};

// A layout's name, as the settings keep it and the command line takes it: natural, fit, scale,
// poster; and the layout a name gives (nullopt for none).
QLatin1String printModeName(PrintMode mode);
std::optional<PrintMode> printModeNamed(QStringView name);

// Town pixels per inch that `options` ask for. `gridCell` is the town's grid cell in pixels,
// 0 when the town has no grid; the grid cell choice counts only with a grid.
double townPixelsPerInch(const PrintOptions& options, int gridCell);

} // namespace burgolan
