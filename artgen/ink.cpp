#include "ink.h"

#include <cmath>
#include <numbers>

namespace burgolan::artgen::ink {

QColor inkColour() { return QColor(84, 52, 26); }
QColor paper() { return QColor(238, 224, 188); }
QColor paperShade() { return QColor(222, 202, 160); }

void hatch(Sprite& s, const QPainterPath& area, double angle, double step, double width)
{
    QPainter& p = s.p();
    p.save();
    p.setClipPath(area, Qt::IntersectClip);
    const QRectF box = area.boundingRect();
    const double a = angle * std::numbers::pi / 180;
    const QPointF d(std::cos(a), std::sin(a));
    const QPointF n(-d.y(), d.x());
    const double reach = std::hypot(box.width(), box.height()) / 2 + 2;
    const QPointF c = box.center();
    p.setPen(QPen(inkColour(), width, Qt::SolidLine, Qt::FlatCap));
    for (double t = -reach; t <= reach; t += step)
        p.drawLine(c + n * t - d * reach, c + n * t + d * reach);
    p.restore();
}

void face(Sprite& s, const QPainterPath& area)
{
    fill(s, area, paper());
    strokeInside(s, area, inkColour());
}

void shadedFace(Sprite& s, const QPainterPath& area, double angle, double step)
{
    fill(s, area, paperShade());
    hatch(s, area, angle, step);
    strokeInside(s, area, inkColour());
}

void stroke(Sprite& s, QPointF a, QPointF b, double width) { line(s, a, b, inkColour(), width); }

QPainterPath crenellated(double x, double y, double w, double bottom, double height)
{
    QPainterPath path;
    path.addRect(QRectF(x, y, w, bottom - y));
    const int count = std::max(2, int(std::round(w / 4)));
    const double mw = w / (2 * count - 1);
    for (int i = 0; i < count; ++i)
        path.addRect(QRectF(x + 2 * i * mw, y - height, mw, height + 0.5));
    return path.simplified();
}

void house(Sprite& s, double x, double base, double front, double side, double wall, double roof)
{
    const double eave = base - wall;
    const double ridge = eave - roof;
    const double rise = std::round(side * 0.15); // the long side recedes a little upwards
    const double gx = x + front;
    const QPolygonF gable{{{x, base}, {x, eave}, {x + front / 2, ridge}, {gx, eave}, {gx, base}}};
    const QPolygonF longSide{{{gx, base}, {gx, eave}, {gx + side, eave - rise}, {gx + side, base - rise}}};
    const QPolygonF roofPlane{{{x + front / 2, ridge}, {x + front / 2 + side, ridge - rise},
                               {gx + side + 1, eave - rise}, {gx + 1, eave}}};
    shadedFace(s, polyPath(longSide), 90, 2.0);
    face(s, polyPath(roofPlane));
    hatch(s, polyPath(roofPlane), std::atan2(wall + roof, front / 2) * 180 / std::numbers::pi, 2.2, 0.5);
    strokeInside(s, polyPath(roofPlane), inkColour());
    face(s, polyPath(gable));
    // Door in the gable end, windows along the side.
    const double dw = std::max(2.0, std::round(front / 4));
    const double dh = std::min(wall - 1, std::round(wall * 0.6));
    fill(s, rectPath({std::round(x + front / 2 - dw / 2), base - dh, dw, dh}), inkColour());
    for (double wx = gx + 3; wx + 3 < gx + side; wx += 6) {
        const double wy = std::round(eave + 2 - rise * (wx - gx) / side);
        fill(s, rectPath({wx, wy, 2, 2}), paper());
    }
}

void broadTree(Sprite& s, double cx, double base, double crown, double trunk)
{
    const QRectF stem(std::round(cx - 1), base - trunk - 2, 2, trunk + 2);
    fill(s, rectPath(stem), inkColour());
    const QPointF c(cx, base - trunk - crown * 0.85);
    QPainterPath head;
    head.setFillRule(Qt::WindingFill);
    head.addEllipse(c, crown * 0.78, crown * 0.72);
    for (int i = 0; i < 8; ++i) {
        const double a = 2 * std::numbers::pi * i / 8 + s.rng().range(-0.2, 0.2);
        head.addEllipse(c + QPointF(std::cos(a) * crown * 0.62, std::sin(a) * crown * 0.55),
                        crown * 0.34, crown * 0.34);
    }
    head = head.simplified();
    face(s, head);
    // Shade the side away from the light with short curved strokes.
    QPainterPath dark;
    dark.addEllipse(c + QPointF(crown * 0.45, crown * 0.3), crown * 0.85, crown * 0.85);
    dark = dark.intersected(head);
    hatch(s, dark, 50, 1.8, 0.5);
    strokeInside(s, head, inkColour());
}

void firTree(Sprite& s, double cx, double base, double width, double height)
{
    fill(s, rectPath({std::round(cx - 1), base - 3, 2, 3}), inkColour());
    const int tiers = height > 14 ? 3 : 2;
    const double tierH = (height - 3) / (tiers * 0.75 + 0.25);
    for (int t = 0; t < tiers; ++t) {
        const double bottom = base - 2 - t * tierH * 0.75;
        const double w = width * (1.0 - 0.22 * t);
        const QPolygonF tier{{{cx - w / 2, bottom}, {cx, bottom - tierH}, {cx + w / 2, bottom}}};
        face(s, polyPath(tier));
        hatch(s, polyPath({{{cx, bottom - tierH}, {cx + w / 2, bottom}, {cx, bottom}}}), 100, 1.6, 0.5);
        strokeInside(s, polyPath(tier), inkColour());
    }
}

} // namespace burgolan::artgen::ink
