#include "tools/text_cursor.h"

#include "core/text_halo.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace burgolan {

TextCursor::TextCursor(QWidget* parent)
    : QLabel(parent)
{
}

void TextCursor::setZoom(double zoom)
{
    if (zoom == zoom_)
        return;
    zoom_ = zoom;
    adjustSize();
    update();
}

void TextCursor::setHalo(int width, const QColor& colour)
{
    width = std::clamp(width, 0, kMaxHaloWidth);
    if (width == haloWidth_ && colour == haloColour_)
        return;
    haloWidth_ = width;
    haloColour_ = colour;
    adjustSize();
    update();
}

QSize TextCursor::sizeHint() const
{
    const QSize unzoomed = QLabel::sizeHint() + QSize(2 * haloWidth_, 2 * haloWidth_);
    if (zoom_ == 1.0)
        return unzoomed;
    return {std::max(1, int(std::ceil(unzoomed.width() * zoom_))), std::max(1, int(std::ceil(unzoomed.height() * zoom_)))};
}

void TextCursor::paintEvent(QPaintEvent* event)
{
    if (zoom_ == 1.0 && haloWidth_ == 0) {
        QLabel::paintEvent(event);
        return;
    }
    // The text laid out at its own size, then scaled: a font scaled instead would round its
    // metrics differently and show another width than the label will take.
    QPainter painter(this);
    painter.scale(zoom_, zoom_);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRect textBox(QPoint(haloWidth_, haloWidth_), QLabel::sizeHint());
    if (haloWidth_ == 0) {
        style()->drawItemText(&painter, textBox, alignment(), palette(), isEnabled(), text(), foregroundRole());
        return;
    }
    // The halo is made in town pixels around glyphs placed as a printed label places them (on
    // an image, from the ascent), then shown at the zoom.
    QImage sheet(textBox.size() + QSize(2 * haloWidth_, 2 * haloWidth_), QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    {
        QPainter sheetPainter(&sheet);
        sheetPainter.setFont(font());
        sheetPainter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
        sheetPainter.drawText(QPointF(haloWidth_, haloWidth_ + QFontMetricsF(font()).ascent()), text());
    }
    addHalo(sheet, haloWidth_, haloColour_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom_ < 1.0);
    painter.drawImage(0, 0, sheet);
}

} // namespace burgolan
