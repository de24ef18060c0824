#include "core/grid/grid_paint.h"

#include "core/view/zoom.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace burgolan {

void paintGrid(QPainter& painter, const GridLook& grid, const QRect& view, double zoom)
{
    if (view.isEmpty() || grid.opacity <= 0 || grid.geometry.cell * zoom < kMinGridSpacing)
        return;
    // Zoomed far in, a cell is wider than any view: the lines are cut at the view's edges then.
    const int reach = grid.geometry.cell * zoom <= 2048 ? gridLineReach(grid.geometry.cell, zoom) : 0;
    const QRect cut = view.adjusted(-reach, -reach, reach, reach);
    QImage layer(cut.size(), QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull())
        return;
    layer.fill(Qt::transparent);
    drawGridLines(layer, grid, cut, zoom);
    painter.save();
    painter.setOpacity(std::clamp(grid.opacity, 0, 100) / 100.0);
    painter.drawImage(view.topLeft(), layer, QRect(QPoint(reach, reach), view.size()));
    painter.restore();
}

int gridLineReach(int cell, double zoom)
{
    return int(std::ceil(cell * zoom)) + 2;
}

void drawGridLines(QImage& layer, const GridLook& grid, const QRect& view, double zoom)
{
    // A pixel more each way, so lines run on past the view's edges rather than stop short of them.
    const QRect town = townRectSeen(view, zoom).adjusted(-1, -1, 1, 1);
    const std::vector<QLine> lines = gridLines(grid.geometry, town);
    if (lines.empty())
        return;
    QPainter lines_painter(&layer);
    lines_painter.translate(-view.topLeft());
    lines_painter.scale(zoom, zoom);
    lines_painter.translate(0.5, 0.5); // whole coordinates are pixel centres
    QPen pen(QColor(grid.colour.rgb()), 0); // cosmetic: one device pixel at every zoom
    lines_painter.setPen(pen);
    lines_painter.setRenderHint(QPainter::Antialiasing, false);
    lines_painter.drawLines(lines.data(), int(lines.size()));
}

} // namespace burgolan
