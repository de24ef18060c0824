#include "town/grid_stamp.h"

#include "core/grid/grid_paint.h"
#include "town/town_document.h"

#include <QPainter>

#include <algorithm>

namespace burgolan {

void stampGrid(TownDocument& document, const GridLook& grid)
{
    const QRect town(QPoint(0, 0), document.size());
    if (town.isEmpty())
        return;
    document.beginEdit(QStringLiteral("Stamp Grid"));
    // In bands, so the opaque line layer stays small on the largest towns.
    const int band = std::max(1, (1 << 24) / std::max(1, town.width()));
    for (int top = 0; top < town.height(); top += band) {
        const QRect rows(0, top, town.width(), std::min(band, town.height() - top));
        // Only the pixels under the lines are kept for undo and announced: a tenth or less of
        // the town, where the whole band would be all of it.
        std::vector<QRect> lines;
        for (const QLine& line : gridLines(grid.geometry, rows.adjusted(-1, -1, 1, 1))) {
            // A slanted line's pixels may step one past its end points' box.
            const int slack = line.dx() != 0 && line.dy() != 0 ? 1 : 0;
            lines.push_back(QRect(line.p1(), line.p2()).normalized().adjusted(-slack, -slack, slack, slack) & rows);
        }
        document.paint(lines, [&](QPainter& painter) { paintGrid(painter, grid, rows, 1.0); });
    }
    document.endEdit();
}

} // namespace burgolan
