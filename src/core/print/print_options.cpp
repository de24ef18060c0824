#include "core/print/print_options.h"

namespace burgolan {

namespace {
constexpr double kCentimetresPerInch = 2.54;

struct ModeName {
    PrintMode mode;
    QLatin1String name;
};
constexpr ModeName kModeNames[] = {{PrintMode::Natural, QLatin1String("natural")},
                                   {PrintMode::Fit, QLatin1String("fit")},
                                   {PrintMode::Scale, QLatin1String("scale")},
                                   {PrintMode::Poster, QLatin1String("poster")}};
} // namespace

QLatin1String printModeName(PrintMode mode)
{
    for (const ModeName& known : kModeNames)
        if (mode == known.mode)
            return known.name;
    return kModeNames[0].name;
}

std::optional<PrintMode> printModeNamed(QStringView name)
{
    for (const ModeName& known : kModeNames)
        if (name == known.name)
            return known.mode;
    return std::nullopt;
}

double townPixelsPerInch(const PrintOptions& options, int gridCell)
{
    const bool centimetres = options.unit == ScaleUnit::Centimetre;
    if (options.gridCellScale && gridCell > 0)
        return centimetres ? gridCell / kGridCellCentimetres * kCentimetresPerInch : gridCell;
    return centimetres ? options.pixelsPerUnit * kCentimetresPerInch : options.pixelsPerUnit;
}

} // namespace burgolan
