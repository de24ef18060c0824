#include "shapes.h"

#include <QPainterPathStroker>
#include <cmath>
#include <numbers>

namespace burgolan::artgen {

namespace {
constexpr double kTau = 2 * std::numbers::pi;
}

void ground(Sprite& s, const QPainterPath& area, QColor base, double speckle)
{
    GroundLayer onGround(s);
    QPainter& p = s.p();
    p.save();
    p.fillPath(area, base);
    p.setClipPath(area, Qt::IntersectClip);
    const QRectF box = area.boundingRect();
    const int count = int(box.width() * box.height() * speckle);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF a(box.left() + s.rng().uniform() * box.width(),
                        box.top() + s.rng().uniform() * box.height());
        p.setBrush(shade(base, s.rng().chance(0.5) ? 0.9 : 1.08));
        p.drawEllipse(a, 0.6, 0.6);
    }
    p.restore();
}

void tree(Sprite& s, QPointF c, double radius, QColor leaf, double height)
{
    // The crown: a middle blob with lobes around it.
    QPainterPath crown;
    crown.setFillRule(Qt::WindingFill);
    // Small crowns stay round; larger ones get deeper lobes.
    const bool small = radius < 7;
    crown.addEllipse(c, radius * (small ? 0.82 : 0.72), radius * (small ? 0.82 : 0.72));
    const int lobes = small ? 6 : 7;
    const double turn = s.rng().uniform() * kTau;
    for (int i = 0; i < lobes; ++i) {
        const double a = turn + kTau * i / lobes + s.rng().range(-0.2, 0.2);
        const double lr = radius * (small ? s.rng().range(0.3, 0.36) : s.rng().range(0.36, 0.46));
        const double dist = radius - lr;
        crown.addEllipse(c + QPointF(std::cos(a), std::sin(a)) * dist, lr, lr);
    }
    crown = crown.simplified();
    s.castShadow(crown, height);
    QPainter& p = s.p();
    p.save();
    p.fillPath(crown, shade(leaf, 0.78));
    p.setClipPath(crown, Qt::IntersectClip);
    // Soft light from the upper left across the whole crown.
    QRadialGradient glow(c, radius * 1.1, c + QPointF(-0.45, -0.55) * radius);
    glow.setColorAt(0, shade(leaf, 1.28));
    glow.setColorAt(0.55, leaf);
    glow.setColorAt(1, shade(leaf, 0.7));
    p.fillPath(crown, glow);
    // Leaf clumps, lit on their upper left.
    const int clumps = int(radius * radius * 0.9);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < clumps; ++i) {
        const double a = s.rng().uniform() * kTau;
        const double d = std::sqrt(s.rng().uniform()) * radius;
        const QPointF at = c + QPointF(std::cos(a), std::sin(a)) * d;
        const double lit = lightOn(at - c) - 1.0;
        const double rr = s.rng().range(0.8, 1.6);
        p.setBrush(shade(leaf, 0.84));
        p.drawEllipse(at + QPointF(0.5, 0.5), rr, rr);
        p.setBrush(shade(leaf, 1.0 + lit * 1.6 * d / radius + 0.1));
        p.drawEllipse(at, rr * 0.8, rr * 0.8);
    }
    p.restore();
    strokeInside(s, crown, shade(leaf, 0.5));
}

void conifer(Sprite& s, QPointF c, double radius, QColor needle, double height)
{
    const int spikes = radius < 7 ? 9 : 12;
    const double turn = s.rng().uniform() * kTau;
    QPolygonF star;
    for (int i = 0; i < spikes * 2; ++i) {
        const double a = turn + kTau * i / (spikes * 2);
        const double r = (i % 2 == 0) ? radius * s.rng().range(0.9, 1.0) : radius * 0.62;
        star << c + QPointF(std::cos(a), std::sin(a)) * r;
    }
    const QPainterPath area = polyPath(star);
    s.castShadow(area, height);
    fill(s, area, needle);
    // Each spike has a lit flank and a shaded flank, like a cone of branches seen from above.
    for (int i = 0; i < spikes * 2; ++i) {
        const QPointF a = star[i], b = star[(i + 1) % star.size()];
        const QPointF mid = (a + b) / 2 - c;
        fill(s, polyPath(QPolygonF{{c, a, b}}), shade(needle, 1.0 + (lightOn(mid) - 1.0) * 1.8));
    }
    QPainter& p = s.p();
    p.setPen(QPen(shade(needle, 0.6), 0.5));
    for (int i = 0; i < spikes * 2; i += 2)
        p.drawLine(c, star[i]);
    fill(s, circlePath(c + QPointF(-0.3, -0.3), std::max(0.8, radius * 0.12)), shade(needle, 1.3));
    strokeInside(s, area, shade(needle, 0.48));
}

void haystack(Sprite& s, QPointF c, double radius)
{
    // A slightly uneven dome of straw.
    QPolygonF rim;
    for (int i = 0; i < 16; ++i) {
        const double a = kTau * i / 16;
        rim << c + QPointF(std::cos(a), std::sin(a)) * radius * s.rng().range(0.93, 1.04);
    }
    QPainterPath area;
    area.moveTo((rim[0] + rim[1]) / 2);
    for (int i = 1; i <= 16; ++i)
        area.quadTo(rim[i % 16], (rim[i % 16] + rim[(i + 1) % 16]) / 2);
    area.closeSubpath();
    s.castShadow(area, radius * 0.6);
    QPainter& p = s.p();
    QRadialGradient g(c, radius * 1.05, c + QPointF(-0.45, -0.5) * radius);
    g.setColorAt(0, shade(col::straw(), 1.3));
    g.setColorAt(0.6, col::straw());
    g.setColorAt(1, shade(col::straw(), 0.62));
    p.fillPath(area, g);
    p.save();
    p.setClipPath(area, Qt::IntersectClip);
    const int strokes = int(radius * radius * 1.5);
    for (int i = 0; i < strokes; ++i) {
        const double a = s.rng().uniform() * kTau;
        const double d = s.rng().range(1.0, radius);
        const QPointF dir(std::cos(a), std::sin(a));
        const QColor straw = s.rng().chance(0.5) ? QColor(90, 64, 20, 70) : QColor(255, 240, 190, 60);
        line(s, c + dir * d, c + dir * (d - s.rng().range(1.5, 2.5)), straw, 0.6);
    }
    p.restore();
    fill(s, circlePath(c - QPointF(0.4, 0.4), 1.0), shade(col::straw(), 1.35));
    strokeInside(s, area, shade(col::straw(), 0.45), 0.8);
}

void fence(Sprite& s, const QPolygonF& posts, bool closed)
{
    QPainterPath rail;
    rail.addPolygon(posts);
    if (closed)
        rail.closeSubpath();
    QPainterPathStroker stroker;
    stroker.setWidth(1.0);
    stroker.setCapStyle(Qt::SquareCap);
    const QPainterPath railArea = stroker.createStroke(rail);
    s.castShadow(railArea, 1);
    fill(s, railArea, col::wood());
    // Posts every few pixels along the rail.
    const int n = posts.size();
    for (int i = 0; i < (closed ? n : n - 1); ++i) {
        const QLineF seg(posts[i], posts[(i + 1) % n]);
        const int count = std::max(1, int(seg.length() / 5));
        for (int k = 0; k <= count; ++k) {
            const QPointF at = seg.pointAt(double(k) / count);
            const QRectF post(std::floor(at.x()) - 0.5, std::floor(at.y()) - 0.5, 2, 2);
            s.castShadow(rectPath(post), 1.5);
            fill(s, rectPath(post), col::darkWood());
        }
    }
}

void barrel(Sprite& s, QPointF c, double radius)
{
    const QPainterPath area = circlePath(c, radius);
    s.castShadow(area, 1.5);
    fill(s, area, shade(col::wood(), 1.15));
    strokeInside(s, area, col::darkWood(), 0.8);
    s.p().setPen(QPen(shade(col::wood(), 0.8), 0.5));
    s.p().setBrush(Qt::NoBrush);
    s.p().drawEllipse(c, radius * 0.5, radius * 0.5);
}

void crate(Sprite& s, const QRectF& r)
{
    const QPainterPath area = rectPath(r);
    s.castShadow(area, 1.5);
    fill(s, area, shade(col::wood(), 1.25));
    line(s, r.topLeft(), r.bottomRight(), shade(col::wood(), 0.85), 0.6);
    strokeInside(s, area, col::darkWood(), 0.8);
}

} // namespace burgolan::artgen
