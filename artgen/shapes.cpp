#include "shapes.h"

#include <algorithm>
#include <cmath>

namespace burgolan::artgen {

QColor shade(QColor c, double factor)
{
    auto one = [factor](int v) {
        // Darken by scaling; lighten towards white, so bright faces keep their hue.
        const double r = factor <= 1.0 ? v * factor : v + (255 - v) * (factor - 1.0) * 1.1;
        return std::clamp(int(std::lround(r)), 0, 255);
    };
    return QColor(one(c.red()), one(c.green()), one(c.blue()));
}

double lightOn(QPointF outward)
{
    static const QPointF towardsLight = [] {
        const QPointF l(-0.55, -1.0);
        return l / std::hypot(l.x(), l.y());
    }();
    const double len = std::hypot(outward.x(), outward.y());
    if (len < 1e-9)
        return 1.0;
    const double d = (outward.x() * towardsLight.x() + outward.y() * towardsLight.y()) / len;
    return 1.0 + 0.26 * d;
}

QPainterPath rectPath(const QRectF& r)
{
    QPainterPath p;
    p.addRect(r);
    return p;
}

QPainterPath polyPath(const QPolygonF& poly)
{
    QPainterPath p;
    p.addPolygon(poly);
    p.closeSubpath();
    return p;
}

QPainterPath circlePath(QPointF c, double r)
{
    QPainterPath p;
    p.addEllipse(c, r, r);
    return p;
}

double snap(double v) { return std::floor(v) + 0.5; }

void strokeInside(Sprite& s, const QPainterPath& area, QColor c, double width)
{
    QPainter& p = s.p();
    p.save();
    p.setClipPath(area, Qt::IntersectClip);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c, width * 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPath(area);
    p.restore();
}

void fill(Sprite& s, const QPainterPath& area, QColor c)
{
    s.p().fillPath(area, c);
}

void line(Sprite& s, QPointF a, QPointF b, QColor c, double width)
{
    QPainter& p = s.p();
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(a, b);
}

namespace {

QPointF unit(QPointF v)
{
    const double l = std::hypot(v.x(), v.y());
    return l < 1e-9 ? QPointF(0, 0) : v / l;
}

double dot(QPointF a, QPointF b) { return a.x() * b.x() + a.y() * b.y(); }

// Lines parallel to the eave, `step` apart, going up the slope; with joints between them.
void courses(Sprite& s, const QPolygonF& poly, QPointF origin, QPointF d, QPointF n, QColor face,
             double step, double jointStep, double courseDark, double jointDark, bool randomJoints)
{
    double lo = 1e9, hi = -1e9, depth = 0;
    for (const QPointF& q : poly) {
        const QPointF v = q - origin;
        lo = std::min(lo, dot(v, d));
        hi = std::max(hi, dot(v, d));
        depth = std::max(depth, -dot(v, n));
    }
    const QColor courseColour = shade(face, courseDark);
    const QColor jointColour = shade(face, jointDark);
    for (int k = 1; k * step < depth + step; ++k) {
        const QPointF base = origin - n * (k * step);
        if (k * step < depth)
            line(s, base + d * (lo - 2), base + d * (hi + 2), courseColour, 0.7);
        if (jointStep <= 0)
            continue;
        double t = lo + ((k % 2) ? jointStep / 2 : 0);
        while (t < hi) {
            const QPointF a = base + d * t;
            line(s, a, a + n * step, jointColour, 0.6);
            t += randomJoints ? jointStep * s.rng().range(0.6, 1.4) : jointStep;
        }
    }
}

void thatchStrokes(Sprite& s, const QPolygonF& poly, QPointF n, QColor face)
{
    const QRectF box = poly.boundingRect();
    const int count = int(box.width() * box.height() / 2.2);
    for (int i = 0; i < count; ++i) {
        const QPointF a(box.left() + s.rng().uniform() * box.width(),
                        box.top() + s.rng().uniform() * box.height());
        const double len = s.rng().range(1.5, 3.5);
        line(s, a, a - n * len, shade(face, s.rng().range(0.7, 1.2)), 0.7);
    }
}

void texture(Sprite& s, const QPolygonF& poly, QPointF origin, QPointF d, QPointF n, QColor face,
             Texture t)
{
    switch (t) {
    case Texture::Tiles:
        courses(s, poly, origin, d, n, face, 2.6, 3.2, 0.72, 0.82, false);
        break;
    case Texture::Slate:
        courses(s, poly, origin, d, n, face, 2.2, 2.8, 0.74, 0.84, true);
        break;
    case Texture::Shingles:
        courses(s, poly, origin, d, n, face, 2.4, 2.4, 0.7, 0.8, true);
        break;
    case Texture::Thatch:
        thatchStrokes(s, poly, n, face);
        courses(s, poly, origin, d, n, face, 4.0, 0, 0.84, 1.0, false);
        break;
    case Texture::Planks:
        // Boards run down the slope.
        courses(s, poly, origin, n, -d, face, 2.5, 0, 0.78, 1.0, false);
        courses(s, poly, origin, -n, d, face, 2.5, 0, 0.78, 1.0, false);
        break;
    case Texture::Seams:
        courses(s, poly, origin, n, -d, face, 3.0, 0, 0.86, 1.0, false);
        courses(s, poly, origin, -n, d, face, 3.0, 0, 0.86, 1.0, false);
        break;
    case Texture::Plain:
        break;
    }
}

} // namespace

void facet(Sprite& s, const QPolygonF& poly, const QLineF& eave, const Material& m)
{
    const QPointF d = unit(eave.p2() - eave.p1());
    QPointF n(-d.y(), d.x());
    QPointF centroid(0, 0);
    for (const QPointF& q : poly)
        centroid += q;
    centroid /= double(poly.size());
    if (dot(n, (eave.p1() + eave.p2()) / 2 - centroid) < 0)
        n = -n;
    const QColor face = shade(m.base, lightOn(n));
    const QPainterPath area = polyPath(poly);
    QPainter& p = s.p();
    p.save();
    p.fillPath(area, face);
    p.setClipPath(area, Qt::IntersectClip);
    texture(s, poly, eave.p1(), d, n, face, m.texture);
    p.restore();
}

} // namespace burgolan::artgen
