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
        document.paint(rows, [&](QPainter& painter) { paintGrid(painter, grid, rows, 1.0); });
    }
    document.endEdit();
}

} // namespace burgolan
