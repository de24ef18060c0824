#include "core/print/print_options.h"

namespace burgolan {

namespace {
constexpr double kCentimetresPerInch = 2.54;
}

double townPixelsPerInch(const PrintOptions& options, int gridCell)
{
    const bool centimetres = options.unit == ScaleUnit::Centimetre;
    if (options.gridCellScale && gridCell > 0)
        return centimetres ? gridCell / kGridCellCentimetres * kCentimetresPerInch : gridCell;
    return centimetres ? options.pixelsPerUnit * kCentimetresPerInch : options.pixelsPerUnit;
}

} // namespace burgolan
