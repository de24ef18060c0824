/*
 * Draws circles, text and pictures into a persistent image or an overlay. For single circles,
 * pictures and Cls, AutoRedraw picks the target at the moment of the call; Circles and Print go to
 * the image regardless. Image drawing runs through paintPersistent, which hands over to the
 * document once one is bound. Overlay drawing stores an item with the settings of that moment, so
 * later changes of colour or fill don't affect it. paint() replays the items over the image.
 */
#include "platform/picture_surface.h"

#include "core/circle_paint.h"
#include "core/text_halo.h"
#include "town/town_document.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace burgolan {

PictureSurface::PictureSurface()
{
    Font = QFont(QStringLiteral("Arial"));
    Font.setPointSizeF(9.75);
}

const QImage& PictureSurface::image() const
{
    return document_ ? document_->image() : image_;
}

// The new image shows only while no document is bound, since image() prefers the document's.
void PictureSurface::setImage(QImage image)
{
    image_ = std::move(image);
    overlay_.clear();
    changed(image_.rect());
}

// The document is not owned, and image() reads it from here on, so it must stay alive while bound.
// No change is reported.
void PictureSurface::bindDocument(TownDocument* document)
{
    document_ = document;
    image_ = QImage();
    overlay_.clear();
}

void PictureSurface::paintPersistent(const QRect& area, const std::function<void(QPainter&)>& draw)
{
    if (document_) {
        // The document announces the change itself; views listen to it.
        document_->paint(area, draw);
        return;
    }
    {
        // The inner block ends the painter before changed() runs, so a listener finds the drawing
        // finished.
        QPainter painter(&image_);
        draw(painter);
    }
    changed(area);
}

void PictureSurface::changed(const QRect& rect)
{
    // Wiping an overlay that holds nothing gives an empty rectangle, which ends here without a
    // repaint.
    if (onChanged && !rect.isEmpty())
        onChanged(rect);
}

void PictureSurface::addOverlay(OverlayItem item)
{
    const QRect bounds = item.bounds;
    overlay_.push_back(std::move(item));
    changed(bounds);
}

void PictureSurface::Cls()
{
    if (!AutoRedraw) {
        // The union has to be gathered before clear(), as the items hold the only record of where
        // they were drawn.
        QRect wiped;
        for (const auto& item : overlay_)
            wiped |= item.bounds;
        overlay_.clear();
        changed(wiped);
        return;
    }
    // A persistent clear drops the overlay too; the whole-image change that follows covers its
    // area within the picture.
    overlay_.clear();
    if (!document_) {
        image_.fill(BackColor);
        changed(image_.rect());
        return;
    }
    const QRect whole = image().rect();
    const QColor back = BackColor;
    paintPersistent(whole, [whole, back](QPainter& painter) {
        // Source mode replaces the old pixels instead of blending, which matters when BackColor is
        // translucent.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(whole, back);
    });
}

void PictureSurface::Refresh()
{
    // Cls wipes just the overlay while AutoRedraw is false, so the flag is lowered for that call
    // and then restored. A listener called meanwhile sees it false.
    const bool persistent = AutoRedraw;
    AutoRedraw = false;
    Cls();
    AutoRedraw = persistent;
}

void PictureSurface::Circle(double x, double y, double radius)
{
    Circle(x, y, radius, ForeColor);
}

void PictureSurface::Circle(double x, double y, double radius, const QColor& rim)
{
    const bool filled = FillStyle == 0;
    if (!AutoRedraw) {
        OverlayItem item;
        item.kind = OverlayItem::Kind::Circle;
        item.centre = QPointF(x, y);
        item.radius = radius;
        item.rim = rim;
        item.filled = filled;
        item.fill = FillColor;
        item.bounds = circleBounds(x, y, radius);
        addOverlay(std::move(item));
        return;
    }
    const QColor fill = FillColor;
    paintPersistent(circleBounds(x, y, radius), [=](QPainter& painter) {
        paintCircle(painter, QPointF(x, y), radius, rim, filled, fill);
    });
}

void PictureSurface::Circles(const std::vector<QPointF>& centres, double radius)
{
    QRect bounds;
    // One rectangle spans all the circles, so two small ones in opposite corners make nearly the
    // whole picture the changed area.
    for (const QPointF& c : centres)
        bounds |= circleBounds(c.x(), c.y(), radius);
    // Without centres the union stays empty, and returning here avoids recording a change of
    // nothing.
    if (bounds.isEmpty())
        return;
    const QColor rim = ForeColor;
    const QColor fill = FillColor;
    const bool filled = FillStyle == 0;
    paintPersistent(bounds, [&](QPainter& painter) {
        // paintCircle's look, set up once for all of them.
        painter.setRenderHint(QPainter::Antialiasing, false);
        // Width 0 gives a cosmetic pen, one pixel wide under any scaling of the painter.
        painter.setPen(QPen(rim, 0));
        painter.setBrush(filled ? QBrush(fill) : Qt::NoBrush);
        for (const QPointF& c : centres)
            painter.drawEllipse(c, radius, radius);
    });
}

void PictureSurface::Print(const QString& text)
{
    // The glyphs are drawn on a small transparent sheet and laid onto the town. The sheet has
    // the screen's resolution, so the point size gives the same pixels as on screen whatever
    // resolution a town file stored; and only the text's own rectangle is ever touched.
    const QFontMetricsF metrics(Font);
    // Italics and overhangs poke out; the halo reaches its width further.
    const double margin = std::ceil(metrics.height() / 2) + std::clamp(HaloWidth, 0, kMaxHaloWidth);
    // For text 50 wide and 16 high at (10, 20) with a halo of 2, the margin is 8 + 2 = 10, so the
    // sheet starts at (0, 10) and measures 70 by 36 before it is clipped to the image.
    const QRectF textBox(CurrentX, CurrentY, metrics.horizontalAdvance(text), metrics.height());
    const QRect sheetArea = textBox.adjusted(-margin, -margin, margin, margin).toAlignedRect() & image().rect();
    if (text.isEmpty() || sheetArea.isEmpty())
        return;
    QImage sheet(sheetArea.size(), QImage::Format_ARGB32_Premultiplied);
    if (sheet.isNull())
        return; // no memory for the text's own rectangle: nothing is drawn
    sheet.fill(Qt::transparent);
    {
        QPainter painter(&sheet);
        painter.setFont(Font);
        painter.setPen(ForeColor);
        // drawText wants the baseline, hence the added ascent. Subtracting the sheet's corner
        // converts to sheet coordinates, also when clipping has moved that corner: in the example
        // the text starts at x 10 and its baseline lies at 10 plus the ascent.
        painter.drawText(QPointF(CurrentX - sheetArea.x(), CurrentY - sheetArea.y() + metrics.ascent()), text);
    }
    // The halo is made from the finished glyphs, so it waits until the sheet's painter has ended.
    addHalo(sheet, HaloWidth, HaloColor);
    paintPersistent(sheetArea, [&](QPainter& painter) { painter.drawImage(sheetArea.topLeft(), sheet); });
}

void PictureSurface::drawImage(QPoint topLeft, const QImage& keyed)
{
    if (keyed.isNull())
        return;
    const QRect bounds(topLeft, keyed.size());
    if (!AutoRedraw) {
        OverlayItem item;
        item.kind = OverlayItem::Kind::Image;
        item.image = keyed;
        item.topLeft = topLeft;
        item.bounds = bounds;
        addOverlay(std::move(item));
        return;
    }
    paintPersistent(bounds, [&](QPainter& painter) { painter.drawImage(topLeft, keyed); });
}

void PictureSurface::paint(QPainter& painter, const QRect& exposed) const
{
    const QImage& picture = image();
    // Exposed area beyond the picture gets no image pixels, yet overlay items reaching out there
    // are still drawn, as paintOverlay receives the unclipped rectangle.
    const QRect area = exposed & picture.rect();
    if (!area.isEmpty())
        painter.drawImage(area.topLeft(), picture, area);
    paintOverlay(painter, exposed);
}

void PictureSurface::paintOverlay(QPainter& painter, const QRect& exposed) const
{
    // Items are drawn in the order they were added, so later ones lie on top. One that merely
    // touches `exposed` is drawn whole.
    for (const auto& item : overlay_) {
        if (!item.bounds.intersects(exposed))
            continue;
        if (item.kind == OverlayItem::Kind::Image)
            painter.drawImage(item.topLeft, item.image);
        else
            paintCircle(painter, item.centre, item.radius, item.rim, item.filled, item.fill);
    }
}

} // namespace burgolan
