// The band is drawn onto a clear sheet by the path's own drawing, a few rows at a time, and every
// pixel it leaves not clear becomes opaque in the square's mask: the outline follows exactly what
// the town shows, the smoothing of the band's edge and the eraser's gaps included.
#include "town/vtt/wall_outlines.h"
#include "town/vtt/mask_outlines.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace burgolan {

namespace {

// Rows of the sheet drawn at once: the sheet stays small beside the mask.
constexpr int kSheetRows = 512;

bool maskOf(const PathItem& path, const QRect& square, OpacityMask& mask)
{
    QImage sheet;
    for (int top = square.top(); top <= square.bottom(); top += kSheetRows) {
        const QRect band(square.left(), top, square.width(), std::min(kSheetRows, square.bottom() + 1 - top));
        if (sheet.size() != band.size())
            sheet = QImage(band.size(), QImage::Format_ARGB32_Premultiplied);
        if (sheet.isNull())
            return false;
        sheet.fill(Qt::transparent);
        {
            QPainter painter(&sheet);
            painter.translate(-band.topLeft());
            painter.setClipRect(band);
            kinds::draw(painter, path, band, nullptr);
        }
        for (int y = 0; y < band.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(sheet.constScanLine(y));
            for (int x = 0; x < band.width(); ++x)
                if (qAlpha(row[x]) != 0)
                    mask.setOpaque(x, top - square.top() + y);
        }
    }
    return true;
}

} // namespace

std::vector<QPolygonF> paintedOutlines(const PathItem& path, const QRect& area, int square)
{
    std::vector<QPolygonF> outlines;
    if (!path.shape)
        return outlines;
    const QRect painted = path.shape->bounds & area;
    if (painted.isEmpty())
        return outlines;
    for (int top = painted.top(); top <= painted.bottom(); top += square)
        for (int left = painted.left(); left <= painted.right(); left += square) {
            const QRect part = QRect(left, top, square, square) & painted;
            if (!path.filled() && !path.shape->reaches.empty() && std::none_of(path.shape->reaches.begin(), path.shape->reaches.end(),
                                               [&](const QRect& reach) { return reach.intersects(part); }))
                continue;
            OpacityMask mask(part.width(), part.height());
            if (mask.empty() || !maskOf(path, part, mask))
                continue; // no memory for the square: it is left out
            for (const QPolygonF& outline : maskOutlines(mask, MaskHoles::Outlined))
                outlines.push_back(outline.translated(part.topLeft()));
        }
    return outlines;
}

} // namespace burgolan
