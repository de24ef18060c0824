#include "tools/brush_preview.h"

#include "core/circle_paint.h"
#include "platform/look.h"

#include <QPaintEvent>
#include <QPainter>

namespace burgolan {

BrushPreview::BrushPreview(QWidget* parent)
    : QWidget(parent)
    , image_(56, 56, QImage::Format_RGB32)
{
    setObjectName(QStringLiteral("pic_brushsize"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(56, 56);
    image_.fill(kDialogBackground);
}

void BrushPreview::clear()
{
    image_.fill(kDialogBackground);
    update();
}

void BrushPreview::showRadius(int radius)
{
    image_.fill(kDialogBackground);
    {
        QPainter painter(&image_);
        paintCircle(painter, QPointF(27, 27), radius, Qt::black, true, Qt::black);
    }
    update();
}

void BrushPreview::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = event->rect() & image_.rect();
    if (!area.isEmpty())
        painter.drawImage(area.topLeft(), image_, area);
}

} // namespace burgolan
