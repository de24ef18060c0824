#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace burgolan::artgen {

namespace {

QColor ridgeColour(const Material& m)
{
    // Ridge and hips catch the light along their crest.
    return shade(m.base, m.texture == Texture::Thatch ? 1.3 : 1.4);
}

} // namespace

QColor eaveColour(const Material& m) { return shade(m.base, 0.45); }

void gableRoof(Sprite& s, const QRectF& r, bool ridgeAlongX, const Material& m, double height,
               bool outline)
{
    const QPainterPath area = rectPath(r);
    s.castShadow(area, height);
    fill(s, area, m.base); // underlay: no seam shows between the two slopes
    if (ridgeAlongX) {
        const double ry = snap(r.center().y() - 0.01);
        facet(s, {{r.topLeft(), r.topRight(), {r.right(), ry}, {r.left(), ry}}},
              QLineF(r.topLeft(), r.topRight()), m);
        facet(s, {{r.bottomLeft(), r.bottomRight(), {r.right(), ry}, {r.left(), ry}}},
              QLineF(r.bottomLeft(), r.bottomRight()), m);
        line(s, {r.left(), ry}, {r.right(), ry}, ridgeColour(m), 1.0);
    } else {
        const double rx = snap(r.center().x() - 0.01);
        facet(s, {{r.topLeft(), r.bottomLeft(), {rx, r.bottom()}, {rx, r.top()}}},
              QLineF(r.topLeft(), r.bottomLeft()), m);
        facet(s, {{r.topRight(), r.bottomRight(), {rx, r.bottom()}, {rx, r.top()}}},
              QLineF(r.topRight(), r.bottomRight()), m);
        line(s, {rx, r.top()}, {rx, r.bottom()}, ridgeColour(m), 1.0);
    }
    if (outline)
        strokeInside(s, area, eaveColour(m));
}

QRectF wingRoof(Sprite& s, const QRectF& main, double left, double width, double end,
                const Material& m, double height)
{
    const bool south = end > main.bottom();
    const QRectF wing = south ? QRectF(left, main.bottom(), width, end - main.bottom())
                              : QRectF(left, end, width, main.top() - end);
    gableRoof(s, wing, false, m, height, false);
    const double eaveY = south ? main.bottom() : main.top();
    const double mainRidge = snap(main.center().y() - 0.01);
    // With equal pitches a narrower wing's ridge meets the main slope before the main ridge.
    const double topY = south ? std::max(mainRidge, eaveY - width / 2)
                              : std::min(mainRidge, eaveY + width / 2);
    const double rx = snap(left + width / 2 - 0.01);
    const QPointF a(left, eaveY), b(left + width, eaveY), top(rx, topY), foot(rx, eaveY);
    facet(s, {{a, top, foot}}, QLineF(QPointF(left, topY), a), m);
    facet(s, {{b, top, foot}}, QLineF(QPointF(left + width, topY), b), m);
    const QColor valley = shade(m.base, 0.55);
    line(s, a, top, valley, 0.9);
    line(s, b, top, valley, 0.9);
    line(s, top, foot, ridgeColour(m), 1.0);
    return wing;
}

void hippedRoof(Sprite& s, const QRectF& r, const Material& m, double height, double rounding)
{
    QPainterPath area;
    if (rounding > 0)
        area.addRoundedRect(r, rounding, rounding);
    else
        area.addRect(r);
    s.castShadow(area, height);
    QPainter& p = s.p();
    p.save();
    p.setClipPath(area, Qt::IntersectClip);
    fill(s, area, m.base);
    const QPointF tl = r.topLeft(), tr = r.topRight(), bl = r.bottomLeft(), br = r.bottomRight();
    QPointF a, b; // ridge ends
    if (r.width() >= r.height()) {
        const double inset = r.height() / 2;
        a = {r.left() + inset, r.center().y()};
        b = {r.right() - inset, r.center().y()};
    } else {
        const double inset = r.width() / 2;
        a = {r.center().x(), r.top() + inset};
        b = {r.center().x(), r.bottom() - inset};
    }
    const bool alongX = r.width() >= r.height();
    // a is the ridge end nearer the top-left corner.
    facet(s, alongX ? QPolygonF{{tl, tr, b, a}} : QPolygonF{{tl, tr, a}}, QLineF(tl, tr), m);
    facet(s, alongX ? QPolygonF{{bl, br, b, a}} : QPolygonF{{bl, br, b}}, QLineF(bl, br), m);
    facet(s, alongX ? QPolygonF{{tl, bl, a}} : QPolygonF{{tl, bl, b, a}}, QLineF(tl, bl), m);
    facet(s, alongX ? QPolygonF{{tr, br, b}} : QPolygonF{{tr, br, b, a}}, QLineF(tr, br), m);
    const QColor hip = ridgeColour(m);
    for (const auto& [corner, end] : {std::pair{tl, a}, {bl, alongX ? a : b}, {tr, alongX ? b : a}, {br, b}})
        line(s, corner, end, hip, 0.8);
    line(s, a, b, hip, 1.0);
    p.restore();
    strokeInside(s, area, eaveColour(m));
}

void coneRoof(Sprite& s, QPointF c, double radius, const Material& m, double height)
{
    const QPainterPath area = circlePath(c, radius);
    s.castShadow(area, height);
    fill(s, area, m.base);
    QPainter& p = s.p();
    p.save();
    p.setClipPath(area, Qt::IntersectClip);
    constexpr int kSegments = 36;
    const double r = radius + 1;
    for (int i = 0; i < kSegments; ++i) {
        const double a0 = 2 * std::numbers::pi * i / kSegments;
        const double a1 = 2 * std::numbers::pi * (i + 1) / kSegments;
        const double am = (a0 + a1) / 2;
        // Overlap the slices a little so no gap shows between them.
        const QPolygonF slice{{c, c + QPointF(std::cos(a0 - 0.02), std::sin(a0 - 0.02)) * r,
                               c + QPointF(std::cos(a1 + 0.02), std::sin(a1 + 0.02)) * r}};
        const double f = lightOn({std::cos(am), std::sin(am)});
        p.fillPath(polyPath(slice), shade(m.base, 1.0 + (f - 1.0) * 1.7));
    }
    // Courses as rings, or straw strokes running down from the tip.
    p.setBrush(Qt::NoBrush);
    if (m.texture == Texture::Thatch) {
        const int count = int(radius * radius * 1.6);
        for (int i = 0; i < count; ++i) {
            const double ang = s.rng().uniform() * 2 * std::numbers::pi;
            const double d0 = s.rng().range(0.5, radius);
            const QPointF dir(std::cos(ang), std::sin(ang));
            line(s, c + dir * d0, c + dir * (d0 - s.rng().range(1.5, 3.0)),
                 s.rng().chance(0.5) ? QColor(60, 40, 10, 50) : QColor(255, 240, 200, 50), 0.6);
        }
    } else if (m.texture != Texture::Plain) {
        // Rows of tiles or slates run round the cone; seen from above they are rings, the
        // joints between them rays from the tip.
        const double step = m.texture == Texture::Slate ? 2.2 : 2.6;
        p.setPen(QPen(QColor(20, 14, 8, 40), 0.6));
        for (double rr = radius - step; rr > radius * 0.35; rr -= step)
            p.drawEllipse(c, rr, rr);
        const int rays = std::max(10, int(radius * 1.6));
        for (int i = 0; i < rays; ++i) {
            const double ang = 2 * std::numbers::pi * (i + 0.5) / rays;
            const QPointF dir(std::cos(ang), std::sin(ang));
            p.setPen(QPen(QColor(20, 14, 8, 50), 0.6));
            p.drawLine(c + dir * 1.5, c + dir * radius);
        }
    }
    p.restore();
    strokeInside(s, area, eaveColour(m));
    // Finial at the tip.
    p.setPen(Qt::NoPen);
    p.setBrush(shade(m.base, 0.5));
    p.drawEllipse(c, 1.1, 1.1);
}

void chimney(Sprite& s, const QRectF& r)
{
    const QPainterPath area = rectPath(r);
    s.castShadow(area, 3);
    fill(s, area, shade(col::brick(), 1.15));
    strokeInside(s, area, shade(col::brick(), 0.62), 0.6);
    const QRectF hole = r.adjusted(1, 1, -1, -1);
    if (hole.width() >= 1 && hole.height() >= 1)
        fill(s, rectPath(hole), QColor(40, 30, 26));
}

} // namespace burgolan::artgen
