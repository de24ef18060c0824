#include "support/drawing_fixture.h"

#include "canvas/town_canvas.h"
#include "support/canvas_mouse.h"
#include "tools/drawing_options_window.h"

#include <QScrollBar>

#include <algorithm>

namespace burgolan::test {

DrawingFixture::DrawingFixture()
{
    registry().setDefaultTool(&building);
    registry().registerTool(&mode, &drawingItem);
    show();
    drawingItem.trigger();
}

void DrawingFixture::setRadius(int radius)
{
    options().BrushSize()->setValue(30 - radius);
}

QColor DrawingFixture::barColour()
{
    return {options().ColorScroll(0)->value(), options().ColorScroll(1)->value(), options().ColorScroll(2)->value()};
}

bool DrawingFixture::painted(QPoint p) const
{
    return town().pixelColor(p) != style.BackColor;
}

bool DrawingFixture::dabAt(QPoint centre, int radius) const
{
    const int in = std::max(radius - 1, 0);
    const int out = radius + 2;
    for (QPoint d : {QPoint(in, 0), QPoint(-in, 0), QPoint(0, in), QPoint(0, -in)})
        if (!painted(centre + d))
            return false;
    for (QPoint d : {QPoint(out, 0), QPoint(-out, 0), QPoint(0, out), QPoint(0, -out)})
        if (painted(centre + d))
            return false;
    return true;
}

std::set<QRgb> DrawingFixture::colours() const
{
    std::set<QRgb> found;
    for (int y = 0; y < town().height(); ++y)
        for (int x = 0; x < town().width(); ++x)
            found.insert(town().pixel(x, y) & 0xffffff);
    return found;
}

int DrawingFixture::paintedCount() const
{
    int count = 0;
    for (int y = 0; y < town().height(); ++y)
        for (int x = 0; x < town().width(); ++x)
            count += painted({x, y});
    return count;
}

int DrawingFixture::gapsAlong(QPoint a, QPoint b) const
{
    int gaps = 0;
    const int steps = std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
    for (int i = 0; i <= steps; ++i)
        gaps += !painted(a + (b - a) * (double(i) / std::max(1, steps)));
    return gaps;
}

bool DrawingFixture::outlineOnlyAt(QPointF centre, int radius)
{
    const auto& overlay = canvas()->overlay().items();
    return overlay.size() == 1 && overlay[0].kind == OverlayItem::Kind::Outline && overlay[0].centre == centre
        && overlay[0].radius == radius && overlay[0].rim == QColor(Qt::black);
}

void DrawingFixture::drag(const QList<QPoint>& points)
{
    mousePress(canvas(), points.first(), Qt::LeftButton);
    for (const QPoint& p : points.mid(1))
        mouseMove(canvas(), p, Qt::LeftButton);
    mouseRelease(canvas(), points.last(), Qt::LeftButton);
}

} // namespace burgolan::test
