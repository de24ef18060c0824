/*
 * Keeps a list of drawings and paints them in the order they were added, so later ones lie on top.
 * Each show function works out the bounds of its item and passes it to add, which stores it and
 * reports those bounds; clear reports the union of them all. paint skips items by the same bounds,
 * so they must cover every pixel drawn, or remains stay on screen after a clear.
 */
#include "canvas/canvas_overlay.h"

#include "core/circle_paint.h"

#include <QPainter>

namespace burgolan {

void CanvasOverlay::add(OverlayItem item)
{
    const QRect bounds = item.bounds;
    items_.push_back(std::move(item));
    // Called after the item is stored, so a repaint made from the callback already includes it.
    if (onChanged && !bounds.isEmpty())
        onChanged(bounds);
}

void CanvasOverlay::showPicture(QPoint topLeft, const QImage& keyed)
{
    if (keyed.isNull())
        return;
    OverlayItem item;
    item.kind = OverlayItem::Kind::Picture;
    item.image = keyed;
    item.topLeft = topLeft;
    item.bounds = QRect(topLeft, keyed.size());
    add(std::move(item));
}

void CanvasOverlay::showOutline(QPointF centre, double radius, const QColor& rim)
{
    OverlayItem item;
    item.kind = OverlayItem::Kind::Outline;
    item.centre = centre;
    item.radius = radius;
    item.rim = rim;
    item.bounds = circleBounds(centre.x(), centre.y(), radius);
    add(std::move(item));
}

void CanvasOverlay::showFrame(const QRect& frame)
{
    if (frame.isEmpty())
        return;
    OverlayItem item;
    item.kind = OverlayItem::Kind::Frame;
    item.frame = frame;
    // The line runs just outside the pixels, and a zoomed-out view rounds it a pixel further.
    item.bounds = frame.adjusted(-4, -4, 4, 4);
    add(std::move(item));
}

void CanvasOverlay::clear()
{
    QRect wiped;
    for (const auto& item : items_)
        wiped |= item.bounds;
    // Emptied before the report, so a repaint made from the callback finds nothing left to draw.
    // Items bounded by (0, 0, 10, 10) and (90, 90, 10, 10) report one area, (0, 0, 100, 100).
    items_.clear();
    if (onChanged && !wiped.isEmpty())
        onChanged(wiped);
}

void CanvasOverlay::paint(QPainter& painter, const QRect& exposed) const
{
    for (const auto& item : items_) {
        if (!item.bounds.intersects(exposed))
            continue;
        if (item.kind == OverlayItem::Kind::Picture) {
            painter.drawImage(item.topLeft, item.image);
        } else if (item.kind == OverlayItem::Kind::Outline) {
            paintCircle(painter, item.centre, item.radius, item.rim, false, QColor());
        } else {
            // Black dashes over white ones: seen on any town.
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setBrush(Qt::NoBrush);
            // Half a pixel out on each side puts the line around the selection, not on it: a frame
            // at 10 and 5 wide gives edges at 9.5 and 15.5.
            const QRectF around = QRectF(item.frame).adjusted(-0.5, -0.5, 0.5, 0.5);
            // Width 0 makes a cosmetic pen, which stays one device pixel wide however the painter
            // is scaled.
            painter.setPen(QPen(Qt::white, 0));
            painter.drawRect(around);
            QPen dashes(Qt::black, 0, Qt::DashLine);
            painter.setPen(dashes);
            painter.drawRect(around);
            painter.restore();
        }
    }
}

} // namespace burgolan
