#include "town/vtt/vtt_layout.h"

#include <cmath>

namespace burgolan {
namespace {

// a mod b in 0..b-1 for any sign of a.
int wrap(int a, int b)
{
    const int r = a % b;
    return r < 0 ? r + b : r;
}

int wholeCells(int pixels, int cell)
{
    return (pixels + cell - 1) / cell;
}

} // namespace

std::optional<VttLayout> vttLayout(QSize townSize, QRect area, const GridGeometry& grid, int pixelsPerGrid)
{
    const QRect town(QPoint(0, 0), townSize);
    const QRect shown = area.isEmpty() ? town : area.intersected(town);
    if (shown.isEmpty() || grid.cell <= 0 || pixelsPerGrid < 0)
        return std::nullopt;
    VttLayout layout;
    layout.area = shown;
    layout.ownCell = grid.cell;
    layout.pixelsPerGrid = pixelsPerGrid > 0 ? pixelsPerGrid : grid.cell;
    // A grid line covers the pixel column it names (grid_geometry.h), so the picture's first
    // column is that of the line at or before the area's left edge.
    layout.lead = QPoint(wrap(shown.left() - grid.offset.x(), grid.cell), wrap(shown.top() - grid.offset.y(), grid.cell));
    layout.cells = QSize(wholeCells(layout.lead.x() + shown.width(), grid.cell),
                         wholeCells(layout.lead.y() + shown.height(), grid.cell));
    layout.pictureSize = layout.cells * layout.pixelsPerGrid;
    // Rounded down, so that the lead and the scaled area (rounded to nearest) never pass the
    // picture's whole cells.
    const double scale = layout.scale();
    layout.leadOut = QPoint(int(std::floor(layout.lead.x() * scale)), int(std::floor(layout.lead.y() * scale)));
    return layout;
}

} // namespace burgolan
