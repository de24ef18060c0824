#include "town/items/placed_picture.h"

#include "town/items/drawing_work.h"

#include <QPainter>

namespace burgolan {

namespace {

// Measured with TownItems::addAll on a 4000 x 4000 town of one colour (RelWithDebInfo): 600 ns
// for 8 x 8, 2800 for 60 x 60, 166 us for 1000 x 1000.
constexpr double kPicturePixelWork = 0.5;

} // namespace

void drawPlacedPicture(QPainter& painter, const QImage& picture, QPoint at, const QRect& area)
{
    const QRect part = QRect(at, picture.size()) & area;
    if (!part.isEmpty())
        painter.drawImage(part.topLeft(), picture, part.translated(-at));
}

bool placedPictureContains(const QImage& picture, QPoint topLeft, QPoint at)
{
    const QPoint p = at - topLeft;
    return picture.rect().contains(p) && qAlpha(picture.pixel(p)) != 0;
}

bool drawsOnlyOpaquePixels(const QImage& picture)
{
    if (picture.format() != QImage::Format_ARGB32_Premultiplied)
        return !picture.hasAlphaChannel();
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        // Premultiplied: a clear pixel is all zero.
        for (int x = 0; x < picture.width(); ++x)
            if (row[x] != 0 && qAlpha(row[x]) != 255)
                return false;
    }
    return true;
}

double placedPictureWork(const QImage& picture, QPoint at, QSize town)
{
    const QRect inside = QRect(at, picture.size()) & QRect(QPoint(0, 0), town);
    const double area = inside.isEmpty() ? 0.0 : double(inside.width()) * inside.height();
    return kItemWork + kPicturePixelWork * area;
}

} // namespace burgolan
