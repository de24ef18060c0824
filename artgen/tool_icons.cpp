#include "tool_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace burgolan::artgen {

namespace {

const QColor kInk(52, 40, 28);
const QColor kRoof(186, 62, 40);
const QColor kWall(238, 222, 184);
const QColor kWood(150, 96, 48);
const QColor kPaint(48, 110, 196);
const QColor kRubber(226, 104, 110);
const QColor kSleeve(70, 120, 190);
const QColor kStreet(176, 136, 88);
const QColor kLetter(40, 40, 48);

// A transparent picture of `size` pixels whose painter draws in 24 units.
struct Canvas {
    QImage image;
    QPainter painter;
    explicit Canvas(int size)
        : image(size, size, QImage::Format_ARGB32)
    {
        image.fill(Qt::transparent);
        painter.begin(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 24.0, size / 24.0);
    }
    QImage done()
    {
        painter.end();
        return image;
    }
};

QImage house(int size)
{
    Canvas c(size);
    QPainter& p = c.painter;
    p.setPen(QPen(kInk, 1.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(kWall);
    p.drawRect(QRectF(5.5, 11.5, 13, 9));
    p.setBrush(kRoof);
    p.drawPolygon(QPolygonF({QPointF(2.5, 12.5), QPointF(12, 3.5), QPointF(21.5, 12.5)}));
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawRect(QRectF(10, 15, 4, 5.5));
    p.setBrush(QColor(120, 170, 210));
    p.drawRect(QRectF(15, 13.5, 2.2, 2.2));
    return c.done();
}

QImage brush(int size)
{
    Canvas c(size);
    QPainter& p = c.painter;
    // The stroke it has just painted...
    p.setPen(QPen(kPaint, 3, Qt::SolidLine, Qt::RoundCap));
    QPainterPath stroke;
    stroke.moveTo(2.5, 21);
    stroke.cubicTo(5, 17, 8, 22, 11, 19);
    p.drawPath(stroke);
    // ...then the brush: handle, metal sleeve and a loaded tip.
    p.setPen(QPen(kInk, 4.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(21, 3), QPointF(12.5, 11.5));
    p.setPen(QPen(kWood, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(21, 3), QPointF(12.5, 11.5));
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(190, 190, 196));
    p.save();
    p.translate(11, 13);
    p.rotate(-45);
    p.drawRect(QRectF(-2.5, -2, 5, 4));
    p.restore();
    QPainterPath tip;
    tip.moveTo(8.3, 13.2);
    tip.cubicTo(5, 15, 5, 18, 4, 19.5);
    tip.cubicTo(6, 19, 9, 19, 10.8, 15.7);
    tip.closeSubpath();
    p.setBrush(kPaint);
    p.drawPath(tip);
    return c.done();
}

QImage eraser(int size)
{
    Canvas c(size);
    QPainter& p = c.painter;
    p.setPen(QPen(kInk, 1.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.translate(12, 12);
    p.rotate(-40);
    p.setBrush(kRubber);
    p.drawRoundedRect(QRectF(-9, -5, 18, 10), 1.5, 1.5);
    p.setBrush(kSleeve);
    p.drawRect(QRectF(-1, -5, 4.5, 10));
    p.resetTransform();
    p.scale(size / 24.0, size / 24.0);
    // What it has rubbed off.
    p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DotLine, Qt::RoundCap));
    p.drawLine(QPointF(3, 22), QPointF(13, 22));
    return c.done();
}

QImage arrow(int size)
{
    Canvas c(size);
    QPainter& p = c.painter;
    p.setPen(QPen(Qt::white, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kInk);
    p.drawPolygon(QPolygonF({QPointF(6, 2.5), QPointF(6, 19.5), QPointF(10, 15.5), QPointF(13, 22),
                             QPointF(16, 20.7), QPointF(13, 14.5), QPointF(18.5, 14.5)}));
    return c.done();
}

QImage pathWithPoints(int size)
{
    Canvas c(size);
    QPainter& p = c.painter;
    QPainterPath curve;
    curve.moveTo(3.5, 19.5);
    curve.cubicTo(7, 4, 16, 22, 20.5, 5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, 4.2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(curve);
    p.setPen(QPen(kStreet, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(curve);
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    for (const QPointF point : {QPointF(3.5, 19.5), QPointF(11.6, 12.8), QPointF(20.5, 5)})
        p.drawRect(QRectF(point.x() - 2, point.y() - 2, 4, 4));
    return c.done();
}

// A serif "T" of `height` units with its top bar's middle at (0, 0), drawn as a shape so that
// no font decides its look.
QPainterPath letterT(double height)
{
    const double w = height * 0.8;
    const double stem = height * 0.2;
    const double bar = height * 0.17;
    QPainterPath t;
    t.setFillRule(Qt::WindingFill); // the overlapping bars make one shape
    t.addRect(QRectF(-w / 2, 0, w, bar));
    t.addRect(QRectF(-w / 2, 0, stem * 0.55, bar * 2.0));
    t.addRect(QRectF(w / 2 - stem * 0.55, 0, stem * 0.55, bar * 2.0));
    t.addRect(QRectF(-stem / 2, 0, stem, height));
    t.addRect(QRectF(-stem * 1.5, height - bar * 0.8, stem * 3, bar * 0.8));
    return t.simplified();
}

QImage textLabel(int size)
{
    Canvas c(size);
    QPainter& p = c.painter;
    p.setPen(Qt::NoPen);
    p.setBrush(kLetter);
    p.translate(12, 3);
    p.drawPath(letterT(18));
    return c.done();
}

QImage textOnCurve(int size)
{
    Canvas c(size);
    QPainter& p = c.painter;
    QPainterPath curve;
    curve.moveTo(1.5, 22);
    curve.quadTo(12, 10, 22.5, 22);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kStreet, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(curve);
    // The letter stands on the curve, leaning with it.
    p.setPen(Qt::NoPen);
    p.setBrush(kLetter);
    p.translate(10.2, 1.8);
    p.rotate(-8);
    p.drawPath(letterT(14));
    return c.done();
}

} // namespace

std::vector<ToolIcon> toolIcons()
{
    return {
        {QStringLiteral("building"), house},  {QStringLiteral("drawing"), brush},
        {QStringLiteral("eraser"), eraser},   {QStringLiteral("select"), arrow},
        {QStringLiteral("path"), pathWithPoints}, {QStringLiteral("text"), textLabel},
        {QStringLiteral("text_on_path"), textOnCurve},
    };
}

} // namespace burgolan::artgen
