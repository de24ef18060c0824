// Churches, the market, wells, the windmill and the dock of the colour set.
#include "building_set.h"
#include "shapes.h"

#include <cmath>
#include <numbers>

namespace burgolan::artgen {

namespace {

// A striped market awning: a low gable of cloth.
void awning(Sprite& s, const QRectF& r, QColor stripe, bool alongX)
{
    // Paints the whole awning in the stripe colour as a gable, then lays pale bands over both
    // slopes. The ridge line is added last, because the bands meet there and would cover it.
    const Material cloth{stripe, Texture::Plain};
    gableRoof(s, r, alongX, cloth, 2.5);
    QPainter& p = s.p();
    p.save();
    // Holds the bands 1 inside the edge, so the rim painted by gableRoof survives. The clip must
    // be dropped by the restore below, or it would cut off whatever is drawn next.
    p.setClipRect(r.adjusted(1, 1, -1, -1));
    const double mid = alongX ? snap(r.center().y() - 0.01) : snap(r.center().x() - 0.01);
    for (int half = 0; half < 2; ++half) {
        const QPointF outward = alongX ? QPointF(0, half ? 1 : -1) : QPointF(half ? 1 : -1, 0);
        // The first half faces up or left and the second down or right. Each takes its own light,
        // which makes the flat bands look folded over the ridge.
        const QColor band = shade(col::canvasCloth(), lightOn(outward));
        // Bands are 2.5 wide with equal gaps. An awning from 12 to 28 gets them at 14, 19 and 24;
        // one that ran over the end would be cut by the clip.
        for (double t = (alongX ? r.left() : r.top()) + 2; t < (alongX ? r.right() : r.bottom()); t += 5) {
            const QRectF b = alongX ? QRectF(t, half ? mid : r.top(), 2.5, half ? r.bottom() - mid : mid - r.top())
                                    : QRectF(half ? mid : r.left(), t, half ? r.right() - mid : mid - r.left(), 2.5);
            p.fillRect(b, band);
        }
    }
    p.restore();
    if (alongX)
        line(s, {r.left() + 1, mid}, {r.right() - 1, mid}, shade(stripe, 0.6));
    else
        line(s, {mid, r.top() + 1}, {mid, r.bottom() - 1}, shade(stripe, 0.6));
}

void produce(Sprite& s, QPointF at, QColor c)
{
    const QPainterPath basket = circlePath(at, 2.2);
    s.castShadow(basket, 1);
    fill(s, basket, col::wood());
    // The pieces stay inside the basket: the farthest offset is about 1.13, and with a radius of
    // 1.0 that makes 2.13 against the basket's 2.2.
    for (int i = 0; i < 3; ++i)
        fill(s, circlePath(at + QPointF(s.rng().range(-0.8, 0.8), s.rng().range(-0.8, 0.8)), 1.0),
             shade(c, s.rng().range(0.85, 1.2)));
}

// The cloth covers 16 by 10, and the baskets stand in front of it, below when it runs along x and
// to the right otherwise. They reach 15.2 from the given corner, so leave that much room when
// placing a stall.
void stall(Sprite& s, QPointF at, QColor stripe, bool alongX)
{
    const QRectF r = alongX ? QRectF(at.x(), at.y(), 16, 10) : QRectF(at.x(), at.y(), 10, 16);
    awning(s, r, stripe, alongX);
    const QColor goods[] = {QColor(196, 52, 40), QColor(226, 150, 40), QColor(110, 160, 60)};
    for (int i = 0; i < 3; ++i) {
        const QPointF g = alongX ? QPointF(at.x() + 3 + i * 5, at.y() + 13) : QPointF(at.x() + 13, at.y() + 3 + i * 5);
        // The colour is picked anew for each basket, so repeats within one stall are possible.
        produce(s, g, goods[s.rng().below(3)]);
    }
}

void cobbles(Sprite& s, const QPainterPath& area)
{
    // Lives until the function returns, so it spans both the base colour and the single stones.
    GroundLayer onGround(s);
    ground(s, area, col::cobble(), 0);
    QPainter& p = s.p();
    p.save();
    // Intersecting keeps a clip that may already be set, while the stones at the border are
    // trimmed to the area's shape.
    p.setClipPath(area, Qt::IntersectClip);
    const QRectF box = area.boundingRect();
    p.setPen(QPen(shade(col::cobble(), 0.78), 0.5));
    for (double y = box.top(); y < box.bottom(); y += 2.2) {
        // Odd rows move left by half a stone, 1.3 of 2.6, which staggers the joints. Starting
        // outside the box avoids a gap at the left edge.
        const double shift = int((y - box.top()) / 2.2) % 2 ? 1.3 : 0;
        for (double x = box.left() - shift; x < box.right(); x += 2.6) {
            p.setBrush(shade(col::cobble(), s.rng().range(0.9, 1.1)));
            p.drawRoundedRect(QRectF(x, y, 2.6, 2.2), 0.8, 0.8);
        }
    }
    p.restore();
}

// Fills the area from a bright spot to a darker rim. Past the radius the gradient keeps its last
// colour, so the radius need not reach every corner. Callers set the spot up and left of the
// middle to match the light, as in 6.5,6.5 for a well centred on 8,8.
void water(Sprite& s, const QPainterPath& area, QPointF lightSpot, double radius)
{
    QRadialGradient g(lightSpot, radius);
    g.setColorAt(0, shade(col::water(), 1.35));
    g.setColorAt(1, shade(col::water(), 0.8));
    s.p().fillPath(area, g);
}

void sail(Sprite& s, QPointF hub, double angle, double length)
{
    // d points along the arm and n across it, a quarter turn further. All points are built from
    // these two, so one description serves any angle.
    const QPointF d(std::cos(angle), std::sin(angle));
    const QPointF n(-d.y(), d.x());
    const QPolygonF cloth{{hub + d * 4, hub + d * length, hub + d * length + n * 4.5, hub + d * 4 + n * 4.5}};
    QPainterPath arm = polyPath(cloth);
    s.castShadow(arm, 11);
    fill(s, arm, shade(col::canvasCloth(), lightOn(-n) * 0.98));
    // For a length of 21 this gives seven battens, from 5.5 to 19.9 along the arm.
    for (double t = 5.5; t < length; t += 2.4)
        line(s, hub + d * t, hub + d * t + n * 4.5, shade(col::wood(), 1.0), 0.5);
    line(s, hub + d * 4 + n * 4.5, hub + d * length + n * 4.5, col::wood(), 0.6);
    // The stock is drawn after the cloth and lies over its inner edge, 0.7 to either side of the
    // arm's axis and 1 beyond the cloth's end.
    const QPainterPath stock = polyPath({{hub - n * 0.7, hub + d * (length + 1) - n * 0.7,
                                          hub + d * (length + 1) + n * 0.7, hub + n * 0.7}});
    s.castShadow(stock, 11);
    fill(s, stock, col::darkWood());
}

} // namespace

void addTownBuildings(Entries& out)
{
    add(out, "Church", "church.bmp", 110, 72, [](Sprite& s) {
        // The round east end comes first. Its centre at 89 lies just inside the nave's end at 90,
        // so the nave covers the inner half and leaves a half round.
        coneRoof(s, {89, 33}, 11, mat::slate(), 6);
        const QRectF nave(20, 22, 70, 22);
        gableRoof(s, nave, true, mat::slate(), 7, false);
        const QRectF north = wingRoof(s, nave, 56, 18, 4, mat::slate(), 7);
        const QRectF south = wingRoof(s, nave, 56, 18, 62, mat::slate(), 7);
        // One outline round the union of all three parts, so no eave line crosses the places where
        // the transepts meet the nave.
        strokeInside(s, rectPath(nave).united(rectPath(north)).united(rectPath(south)),
                     eaveColour(mat::slate()));
        // West tower with a spire; the spire's shadow runs on past the tower's.
        const QRectF tower(4, 24, 18, 18);
        // The spire is the tower's square drawn in by 3 on each side. Its shadow here and its roof
        // below use the same rectangle and have to be changed together.
        s.castPointedShadow(rectPath(tower.adjusted(3, 3, -3, -3)), 30);
        flatSquareTower(s, tower, 14);
        hippedRoof(s, tower.adjusted(3, 3, -3, -3), mat::copper(), 0);
    });
    add(out, "Chapel", "chapel.bmp", 50, 32, [](Sprite& s) {
        coneRoof(s, {37, 13}, 7.5, mat::slate(), 4);
        gableRoof(s, {4, 4, 33, 18}, true, mat::slate(), 5);
        hippedRoof(s, {7, 9.5, 7, 7}, mat::lead(), 9);
    });
    add(out, "Market Square", "market.bmp", 106, 84, [](Sprite& s) {
        QPainterPath plaza;
        plaza.addRoundedRect(QRectF(2, 2, 98, 76), 12, 12);
        cobbles(s, plaza);
        {
            // A scope of its own, closed before the first stall is drawn.
            GroundLayer kerb(s);
            strokeInside(s, plaza, shade(col::cobble(), 0.6));
        }
        stall(s, {12, 8}, QColor(178, 48, 44), true);
        stall(s, {34, 8}, QColor(56, 96, 160), true);
        stall(s, {72, 10}, QColor(70, 130, 70), true);
        stall(s, {10, 34}, QColor(200, 150, 50), false);
        stall(s, {78, 40}, QColor(178, 48, 44), false);
        stall(s, {26, 58}, QColor(70, 130, 70), true);
        stall(s, {56, 60}, QColor(56, 96, 160), true);
        // Market cross on its steps.
        const QRectF step(44, 32, 14, 14);
        s.castShadow(rectPath(step), 1.5);
        stoneFill(s, rectPath(step), col::stone(), 3);
        strokeInside(s, rectPath(step), shade(col::stone(), 0.55));
        const QRectF upper = step.adjusted(3, 3, -3, -3);
        s.castShadow(rectPath(upper), 1.5);
        fill(s, rectPath(upper), shade(col::stone(), 1.1));
        strokeInside(s, rectPath(upper), shade(col::stone(), 0.6), 0.6);
        QPainterPath cross;
        // The upright becomes 50 to 52 across and 35 to 43 down, which centres it on the steps at
        // 51,39.
        cross.addRect(QRectF(49, 36, 4, 6).adjusted(1, -1, -1, 1));
        cross.addRect(QRectF(48, 38, 6, 2));
        // Merges the two bars into one shape. Under the path's default odd-even fill, the square
        // where they cross would otherwise stay empty, and the outline would run through it.
        cross = cross.simplified();
        s.castShadow(cross, 7);
        fill(s, cross, shade(col::stone(), 1.25));
        strokeInside(s, cross, shade(col::stone(), 0.5), 0.5);
        crate(s, {62, 30, 5, 5});
        barrel(s, {66, 52}, 2.3);
        barrel(s, {36, 50}, 2.3);
    });
    add(out, "Market Stall", "stall.bmp", 22, 20, [](Sprite& s) {
        stall(s, {2, 2}, QColor(178, 48, 44), true);
    });
    add(out, "Well", "well1.bmp", 18, 18, [](Sprite& s) {
        const QPainterPath ring = circlePath({8, 8}, 6.5);
        s.castShadow(ring, 2);
        stoneFill(s, ring, col::stone(), 2);
        strokeInside(s, ring, shade(col::stone(), 0.5));
        const QPainterPath inner = circlePath({8, 8}, 3.8);
        water(s, inner, {6.5, 6.5}, 4.5);
        strokeInside(s, inner, shade(col::stone(), 0.45), 0.6);
        // Drawn after the water so that it crosses the opening; at 1.5 to 14.5 it is as long as
        // the ring is wide.
        const QPainterPath beam = rectPath({1.5, 7.5, 13, 1.4});
        s.castShadow(beam, 3);
        fill(s, beam, col::darkWood());
    });
    add(out, "Covered Well", "well2.bmp", 22, 22, [](Sprite& s) {
        const QPainterPath ring = circlePath({10, 10}, 7.5);
        s.castShadow(ring, 2);
        stoneFill(s, ring, col::stone(), 2);
        strokeInside(s, ring, shade(col::stone(), 0.5));
        // The roof covers the ring's middle, so no water is drawn. The ring reaches from 2.5 to
        // 17.5, and its stones show on both sides of the roof at 5 to 15.
        gableRoof(s, {5, 4, 10, 13}, false, mat::shingles(), 5);
    });
    add(out, "Fountain", "fountain.bmp", 40, 40, [](Sprite& s) {
        QPolygonF basin, pool;
        for (int i = 0; i < 8; ++i) {
            // Starting half a step round turns flat sides, not corners, to the top, bottom, left
            // and right.
            const double a = std::numbers::pi / 8 + i * std::numbers::pi / 4;
            basin << QPointF(18, 18) + QPointF(std::cos(a), std::sin(a)) * 17;
            pool << QPointF(18, 18) + QPointF(std::cos(a), std::sin(a)) * 14;
        }
        s.castShadow(polyPath(basin), 2);
        stoneFill(s, polyPath(basin), shade(col::stone(), 1.05), 2.5);
        strokeInside(s, polyPath(basin), shade(col::stone(), 0.5));
        water(s, polyPath(pool), {13, 13}, 16);
        s.p().setBrush(Qt::NoBrush);
        // The largest ripple must fit inside the pool's flat sides, which are about 12.9 from the
        // centre although the corners are at 14.
        for (double r : {7.0, 10.0, 12.5}) {
            s.p().setPen(QPen(QColor(220, 236, 246, 90), 0.6));
            s.p().drawEllipse(QPointF(18, 18), r, r);
        }
        strokeInside(s, polyPath(pool), shade(col::stone(), 0.55), 0.8);
        const QPainterPath column = circlePath({18, 18}, 4);
        s.castShadow(column, 5);
        stoneFill(s, column, shade(col::stone(), 1.1), 2);
        strokeInside(s, column, shade(col::stone(), 0.5), 0.7);
        water(s, circlePath({18, 18}, 2.2), {17, 17}, 2.5);
        fill(s, circlePath({17.3, 17.3}, 0.8), QColor(236, 246, 250));
    });
    add(out, "Windmill", "windmill.bmp", 54, 54, [](Sprite& s) {
        const QPointF hub(24, 24);
        coneRoof(s, hub, 9, mat::shingles(), 9);
        for (int k = 0; k < 4; ++k)
            sail(s, hub, 0.55 + k * std::numbers::pi / 2, 21);
        const QPainterPath cap = circlePath(hub, 2.2);
        s.castShadow(cap, 11);
        fill(s, cap, col::darkWood());
        fill(s, circlePath(hub - QPointF(0.6, 0.6), 0.8), shade(col::wood(), 1.3));
    });
    add(out, "Dock", "dock.bmp", 62, 50, [](Sprite& s) {
        // The piles are centred 1 outside the pier's edges at 18 and 28 and are drawn before it,
        // so the deck covers only their inner rims.
        for (double x = 4; x < 48; x += 8)
            for (double y : {17.0, 29.0}) {
                s.castShadow(circlePath({x, y}, 1.4), 2.5);
                fill(s, circlePath({x, y}, 1.4), col::darkWood());
            }
        const QPainterPath pier = rectPath({0, 18, 48, 10});
        const QPainterPath head = rectPath({44, 4, 12, 38});
        // Pier and head overlap from 44 to 48. Joining them gives one shadow and one outline
        // without a line across the deck.
        const QPainterPath deck = pier.united(head);
        s.castShadow(deck, 1.5);
        fill(s, deck, mat::planks().base);
        // Stops where the head begins. The last plank starts at 42.5 and reaches 45, and the
        // head's planks, drawn next, cover the surplus.
        for (double x = 0; x < 44; x += 2.5) {
            fill(s, rectPath({x, 18, 2.5, 10}), shade(mat::planks().base, s.rng().range(0.88, 1.12)));
            line(s, {x, 18}, {x, 28}, shade(col::wood(), 0.7), 0.4);
        }
        for (double y = 4; y < 42; y += 2.5) {
            fill(s, rectPath({44, y, 12, 2.5}), shade(mat::planks().base, s.rng().range(0.88, 1.12)));
            line(s, {44, y}, {56, y}, shade(col::wood(), 0.7), 0.4);
        }
        strokeInside(s, deck, col::darkWood(), 0.8);
        for (QPointF post : {QPointF(45.5, 5.5), QPointF(54.5, 5.5), QPointF(45.5, 40.5), QPointF(54.5, 40.5)}) {
            s.castShadow(circlePath(post, 1.3), 3);
            fill(s, circlePath(post, 1.3), col::darkWood());
        }
        // A rowing boat moored alongside.
        QPainterPath hull;
        // The bow is the point at 10,36 and the stern a straight edge at 36. The last curve
        // returns to the start, which closes the outline for the stroke below.
        hull.moveTo(10, 36);
        hull.quadTo(22, 29.5, 36, 34);
        hull.lineTo(36, 38);
        hull.quadTo(22, 42.5, 10, 36);
        s.castShadow(hull, 1);
        fill(s, hull, shade(col::wood(), 1.1));
        QPainterPath inside;
        inside.moveTo(13, 36);
        inside.quadTo(22, 32, 34, 34.8);
        inside.lineTo(34, 37.2);
        inside.quadTo(22, 40, 13, 36);
        fill(s, inside, shade(col::wood(), 0.75));
        // The two seats go over the dark inside, and the hull's outline follows them so that the
        // rim stays unbroken.
        for (double x : {20.0, 27.0})
            line(s, {x, 33.5}, {x, 38.5}, shade(col::wood(), 1.2), 1.0);
        strokeInside(s, hull, col::darkWood(), 0.8);
        // The mooring rope runs from the stern to the corner where pier and head meet.
        line(s, {36, 35.5}, {43.5, 29}, QColor(200, 180, 130), 0.5);
        crate(s, {47, 10, 5, 5});
        crate(s, {47.5, 16, 4, 4});
        barrel(s, {52, 33}, 2.2);
    });
}

} // namespace burgolan::artgen
