/*
 * Draws a circle and computes the pixel rectangle it can touch.
 */
#include "core/circle_paint.h"

#include <QPainter>

#include <algorithm>

namespace burgolan {

QRect circleBounds(double x, double y, double radius)
{
    // A negative radius counts as 0; radius 3 at (10, 10) covers pixels 5 to 15 each way.
    const double r = std::max(0.0, radius) + 2.0;
    return QRectF(x - r, y - r, 2 * r + 1, 2 * r + 1).toAlignedRect();
}

void paintCircle(QPainter& painter, QPointF centre, double radius, const QColor& rim, bool filled, const QColor& fill)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Width 0 makes a cosmetic pen, one pixel wide under any painter scale.
    painter.setPen(QPen(rim, 0));
    painter.setBrush(filled ? QBrush(fill) : Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);
    painter.restore();
}

} // namespace burgolan
