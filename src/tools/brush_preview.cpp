#include "tools/brush_preview.h"

#include "platform/look.h"

#include <QPaintEvent>
#include <QPainter>

namespace burgolan {

BrushPreview::BrushPreview(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pic_brushsize"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(56, 56);
    surface_.BackColor = kDialogBackground;
    // Design values: solid fill style, black fill colour, persistent drawing.
    surface_.FillStyle = 0;
    surface_.FillColor = Qt::black;
    surface_.AutoRedraw = true;
    QImage image(56, 56, QImage::Format_RGB32);
    image.fill(surface_.BackColor);
    surface_.setImage(std::move(image));
    surface_.onChanged = [this](const QRect& rect) { update(rect); };
}

void BrushPreview::showRadius(int radius)
{
    surface_.Cls();
    surface_.Circle(27, 27, radius, Qt::black);
}

void BrushPreview::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    surface_.paint(painter, event->rect());
}

} // namespace burgolan
