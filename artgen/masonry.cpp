#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace burgolan::artgen {

void stoneFill(Sprite& s, const QPainterPath& area, QColor base, double block)
{
    QPainter& p = s.p();
    p.save();
    p.fillPath(area, base);
    p.setClipPath(area, Qt::IntersectClip);
    const QRectF box = area.boundingRect();
    const QColor mortar = shade(base, 0.78);
    for (double y = box.top(); y < box.bottom(); y += block) {
        double x = box.left() - s.rng().range(0, block);
        while (x < box.right()) {
            const double w = block * s.rng().range(1.0, 1.8);
            const QRectF stone(x, y, w, block);
            p.fillRect(stone, shade(base, s.rng().range(0.9, 1.07)));
            p.setPen(QPen(mortar, 0.5));
            p.setBrush(Qt::NoBrush);
            p.drawRect(stone);
            x += w;
        }
    }
    p.restore();
}

namespace {

QColor parapetColour() { return shade(col::stone(), 1.16); }
QColor crenelColour() { return shade(col::walkway(), 0.72); }
QColor dropColour() { return shade(col::stone(), 0.5); }

// A parapet along one edge of a wall top, from `from` to `to`, `thickness` wide towards
// `inward`: lit coping stones with crenel gaps, and a dark line where it drops to the walkway.
void parapet(Sprite& s, QPointF from, QPointF to, double thickness, QPointF inward)
{
    const QLineF run(from, to);
    const QPointF d = (to - from) / run.length();
    const QPolygonF band{{from, to, to + inward * thickness, from + inward * thickness}};
    fill(s, polyPath(band), parapetColour());
    for (double t = 3.5; t < run.length() - 2; t += 4.5) {
        const QPointF a = from + d * t;
        fill(s, polyPath({{a, a + d * 1.5, a + d * 1.5 + inward * thickness, a + inward * thickness}}),
             crenelColour());
    }
    line(s, from + inward * (thickness + 0.35), to + inward * (thickness + 0.35), dropColour(), 0.7);
}

} // namespace

void wallRun(Sprite& s, const QRectF& r, double height)
{
    const QPainterPath area = rectPath(r);
    s.castShadow(area, height);
    const bool alongX = r.width() >= r.height();
    const double t = alongX ? r.height() : r.width();
    const double edge = std::clamp(t / 4, 1.5, 2.5);
    stoneFill(s, area, col::walkway(), t / 2.5);
    if (alongX) {
        parapet(s, r.topLeft(), r.topRight(), edge, {0, 1});
        parapet(s, r.bottomLeft(), r.bottomRight(), edge, {0, -1});
    } else {
        parapet(s, r.topLeft(), r.bottomLeft(), edge, {1, 0});
        parapet(s, r.topRight(), r.bottomRight(), edge, {-1, 0});
    }
    strokeInside(s, area, shade(col::stone(), 0.45), 0.8);
}

void flatRoundTower(Sprite& s, QPointF c, double radius, double height)
{
    const QPainterPath area = circlePath(c, radius);
    s.castShadow(area, height);
    fill(s, area, parapetColour());
    const double edge = std::clamp(radius / 5, 1.8, 2.6);
    QPainter& p = s.p();
    const int count = std::max(6, int(2 * std::numbers::pi * radius / 4.5));
    const double rr = radius - edge / 2;
    const QRectF box(c.x() - rr, c.y() - rr, 2 * rr, 2 * rr);
    p.setPen(QPen(crenelColour(), edge + 0.2, Qt::SolidLine, Qt::FlatCap));
    for (int i = 0; i < count; ++i)
        p.drawArc(box, int(360.0 * i / count * 16), int(360.0 / count * 0.3 * 16));
    const QPainterPath floor = circlePath(c, radius - edge);
    stoneFill(s, floor, col::walkway(), 3);
    const QRectF door(std::floor(c.x()) - 1, std::floor(c.y()) - 1, 3, 3);
    fill(s, rectPath(door), col::darkWood());
    strokeInside(s, floor, dropColour(), 0.7);
    strokeInside(s, area, shade(col::stone(), 0.45), 0.8);
}

void flatSquareTower(Sprite& s, const QRectF& r, double height)
{
    const QPainterPath area = rectPath(r);
    s.castShadow(area, height);
    const double edge = std::clamp(std::min(r.width(), r.height()) / 8, 1.8, 2.6);
    const QRectF inner = r.adjusted(edge, edge, -edge, -edge);
    stoneFill(s, area, col::walkway(), 3);
    parapet(s, r.topLeft(), r.topRight(), edge, {0, 1});
    parapet(s, r.bottomLeft(), r.bottomRight(), edge, {0, -1});
    parapet(s, r.topLeft(), r.bottomLeft(), edge, {1, 0});
    parapet(s, r.topRight(), r.bottomRight(), edge, {-1, 0});
    const QRectF door(std::floor(inner.center().x()) - 1, std::floor(inner.center().y()) - 1, 3, 3);
    fill(s, rectPath(door), col::darkWood());
    strokeInside(s, area, shade(col::stone(), 0.45), 0.8);
}

} // namespace burgolan::artgen
