#include "town/view_paint.h"

#include "town/view_pyramid.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace burgolan {

namespace {

// The view pixels `frame` of a picture whose rectangle `source` fills view rectangle `target`,
// each taken from the picture pixel under its centre.
const QImage& sampleNearestInto(const QImage& picture, const QRectF& source, const QRectF& target, const QRect& frame)
{
    // Kept between frames: a fresh frame-sized buffer every time would cost its page faults.
    thread_local QImage out;
    if (out.size() != frame.size())
        out = QImage(frame.size(), QImage::Format_RGB32);
    if (out.isNull() || frame.isEmpty())
        return out;
    const double sx = source.width() / target.width();
    const double sy = source.height() / target.height();
    std::vector<int> columns(std::size_t(frame.width()));
    for (int x = 0; x < frame.width(); ++x) {
        const double at = source.left() + (frame.left() + x + 0.5 - target.left()) * sx;
        columns[std::size_t(x)] = std::clamp(int(at), 0, picture.width() - 1);
    }
    for (int y = 0; y < frame.height(); ++y) {
        const double at = source.top() + (frame.top() + y + 0.5 - target.top()) * sy;
        const auto* in = reinterpret_cast<const QRgb*>(picture.constScanLine(std::clamp(int(at), 0, picture.height() - 1)));
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < frame.width(); ++x)
            row[x] = in[columns[std::size_t(x)]];
    }
    return out;
}

} // namespace

bool viewNeedsPyramid(double zoom)
{
    return zoom < 0.25;
}

void paintTownView(QPainter& painter, const QImage& town, const ViewPyramid& pyramid, const ViewMapping& mapping,
                   const QRect& area)
{
    const QPointF first = mapping.townPoint(area.topLeft());
    const QPointF last = mapping.townPoint(area.bottomRight() + QPoint(1, 1));
    // Whole town pixels, so that zoomed in every pixel is a whole square from its own edge.
    const QRect pixels = QRect(QPoint(int(std::floor(first.x())), int(std::floor(first.y()))),
                               QPoint(int(std::ceil(last.x())) - 1, int(std::ceil(last.y())) - 1))
                         & town.rect();
    if (pixels.isEmpty())
        return;
    const QRectF target(mapping.viewPoint(pixels.topLeft()), mapping.viewPoint(pixels.bottomRight() + QPoint(1, 1)));
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, mapping.zoom < 1.0);
    if (mapping.zoom >= 0.5) {
        painter.drawImage(target, town, pixels);
    } else if (!viewNeedsPyramid(mapping.zoom) || !pyramid.isBuilt()) {
        const QRect blocks(QPoint(pixels.left() / 2, pixels.top() / 2), QPoint(pixels.right() / 2, pixels.bottom() / 2));
        const QImage half = reducedBlocks(town, 2, blocks);
        const QRectF blockTarget(mapping.viewPoint(blocks.topLeft() * 2),
                                 mapping.viewPoint((blocks.bottomRight() + QPoint(1, 1)) * 2));
        painter.drawImage(blockTarget, half, half.rect());
    } else {
        int k = 0;
        while (k + 1 < pyramid.levelCount() && ViewPyramid::reduction(k + 1) * mapping.zoom <= 1.0)
            ++k;
        const int r = ViewPyramid::reduction(k);
        const QRectF source(QPointF(pixels.topLeft()) / r, QPointF(pixels.bottomRight() + QPoint(1, 1)) / r);
        // The level is an area average already, at most twice the view's detail: picking its
        // nearest pixels costs a fraction of filtering them again and looks the same.
        const QRect frame = target.toAlignedRect() & area;
        painter.drawImage(frame.topLeft(), sampleNearestInto(pyramid.level(k), source, target, frame));
    }
    painter.restore();
}

} // namespace burgolan
