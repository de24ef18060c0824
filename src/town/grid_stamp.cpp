#include "town/grid_stamp.h"

#include "core/grid/grid_geometry.h"
#include "core/grid/grid_paint.h"
#include "town/changed_rects.h"
#include "town/town_document.h"

#include <QPainter>

#include <algorithm>

namespace burgolan {

namespace {

// The town pixels the lines crossing `rows` may colour, merged where they touch.
std::vector<QRect> linePieces(const GridLook& grid, const QRect& rows)
{
    std::vector<QRect> pieces;
    for (const QLine& line : gridLines(grid.geometry, rows.adjusted(-1, -1, 1, 1))) {
        // A slanted line's pixels may step one past its end points' box.
        const int slack = line.dx() != 0 && line.dy() != 0 ? 1 : 0;
        pieces.push_back(QRect(line.p1(), line.p2()).normalized().adjusted(-slack, -slack, slack, slack) & rows);
    }
    return mergeNeighbours(pieces);
}

// Rows a band holds: the opaque line layer stays small on the largest towns.
int bandRows(int width)
{
    return std::max(1, (1 << 24) / std::max(1, width));
}

} // namespace

int gridStampBands(int width, int height)
{
    const int band = bandRows(width);
    return (std::max(0, height) + band - 1) / band;
}

void stampGrid(TownDocument& document, const GridLook& grid, const std::function<void(int done, int total)>& progress)
{
    const QRect town(QPoint(0, 0), document.size());
    if (town.isEmpty())
        return;
    // One layer serves every band, wiped after each.
    const int band = bandRows(town.width());
    const int bands = gridStampBands(town.width(), town.height());
    QImage layer(town.width(), std::min(band, town.height()), QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull())
        return;
    layer.fill(Qt::transparent);
    const double opacity = std::clamp(grid.opacity, 0, 100) / 100.0;
    document.beginEdit(QStringLiteral("Stamp Grid"));
    for (int top = 0; top < town.height(); top += band) {
        const QRect rows(0, top, town.width(), std::min(band, town.height() - top));
        drawGridLines(layer, grid, rows, 1.0);
        // Only the pixels under the lines are kept for undo and announced: a tenth or less of the
        // town. The layer is still laid over the whole band in one piece, as the on-screen grid
        // is, so every pixel is blended exactly as before; elsewhere it is transparent and leaves
        // the town as it was. The band's corners pin the painter's clip to the band.
        std::vector<QRect> pieces = linePieces(grid, rows);
        pieces.push_back(QRect(rows.topLeft(), QSize(1, 1)));
        pieces.push_back(QRect(rows.bottomRight(), QSize(1, 1)));
        document.paint(pieces, [&](QPainter& painter) {
            painter.setOpacity(opacity);
            painter.drawImage(rows.topLeft(), layer, QRect(QPoint(0, 0), rows.size()));
        });
        layer.fill(Qt::transparent);
        if (progress)
            progress(top / band + 1, bands);
    }
    document.endEdit();
}

} // namespace burgolan
