#include "tools/text_cursor.h"

#include <QPainter>
#include <QStyle>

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

QSize TextCursor::sizeHint() const
{
    const QSize unzoomed = QLabel::sizeHint();
    if (zoom_ == 1.0)
        return unzoomed;
    return {std::max(1, int(std::ceil(unzoomed.width() * zoom_))), std::max(1, int(std::ceil(unzoomed.height() * zoom_)))};
}

void TextCursor::paintEvent(QPaintEvent* event)
{
    if (zoom_ == 1.0) {
        QLabel::paintEvent(event);
        return;
    }
    // The text laid out at its own size, then scaled: a font scaled instead would round its
    // metrics differently and show another width than the label will take.
    QPainter painter(this);
    painter.scale(zoom_, zoom_);
    painter.setRenderHint(QPainter::TextAntialiasing);
    style()->drawItemText(&painter, QRect(QPoint(0, 0), QLabel::sizeHint()), alignment(), palette(), isEnabled(),
                          text(), foregroundRole());
}

} // namespace burgolan
