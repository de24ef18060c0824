// The parchment set: old-map pictograms in brown ink, a second list to open beside the colour one.
#include "building_set.h"
#include "ink.h"

#include <cmath>
#include <numbers>

namespace burgolan::artgen {

using namespace ink;

namespace {

// The line of ground a picture stands on.
void groundLine(Sprite& s, double x0, double x1, double y)
{
    stroke(s, {x0, y + 0.5}, {x1, y + 0.5});
}

// A round tower: lit on the left, hatched on the right, with a crenellated top.
void roundTower(Sprite& s, double x, double top, double w, double base)
{
    const QRectF body(x, top, w, base - top);
    face(s, rectPath(body));
    hatch(s, rectPath({x + w * 0.6, top, w * 0.4, base - top}), 90, 1.6);
    strokeInside(s, rectPath(body), inkColour());
    const QPainterPath crown = crenellated(x - 2, top - 5, w + 4, top + 1, 3);
    face(s, crown);
    hatch(s, crown.intersected(rectPath({x + w * 0.6 + 1, top - 9, w, 12})), 90, 1.6);
    strokeInside(s, crown, inkColour());
    fill(s, rectPath({std::round(x + w / 2 - 1), top + 5, 2, 4}), inkColour());
}

void arch(Sprite& s, double x, double w, double top, double base, bool portcullis)
{
    QPainterPath opening;
    opening.addRect(QRectF(x, top + w / 2, w, base - top - w / 2));
    opening.addEllipse(QRectF(x, top, w, w));
    opening = opening.simplified();
    fill(s, opening, inkColour());
    if (portcullis)
        for (double gx = x + 2; gx < x + w - 1; gx += 3)
            line(s, {gx + 0.5, top + 2}, {gx + 0.5, base}, paperShade(), 0.8);
}

void sailBlade(Sprite& s, QPointF hub, double angle, double length)
{
    const QPointF d(std::cos(angle), std::sin(angle));
    const QPointF n(-d.y(), d.x());
    const QPolygonF blade{{hub + d * 3, hub + d * length, hub + d * length + n * 5, hub + d * 3 + n * 5}};
    face(s, polyPath(blade));
    hatch(s, polyPath(blade), angle * 180 / std::numbers::pi, 2.0, 0.5);
    hatch(s, polyPath(blade), angle * 180 / std::numbers::pi + 90, 2.4, 0.5);
    strokeInside(s, polyPath(blade), inkColour());
}

} // namespace

Entries parchmentSet()
{
    Entries out;
    add(out, "Cottage", "ink_cottage.bmp", 32, 26, [](Sprite& s) {
        fill(s, rectPath({20, 4, 3, 6}), paper());
        strokeInside(s, rectPath({20, 4, 3, 6}), inkColour());
        house(s, 2, 23, 10, 18, 7, 6);
        groundLine(s, 0, 32, 23);
    });
    add(out, "House", "ink_house.bmp", 42, 34, [](Sprite& s) {
        face(s, rectPath({26, 4, 4, 8}));
        house(s, 2, 31, 14, 24, 11, 8);
        groundLine(s, 0, 42, 31);
    });
    add(out, "Long Hall", "ink_hall.bmp", 60, 32, [](Sprite& s) {
        house(s, 2, 29, 14, 42, 10, 8);
        groundLine(s, 0, 60, 29);
    });
    add(out, "Barn", "ink_barn.bmp", 50, 34, [](Sprite& s) {
        house(s, 2, 31, 18, 28, 9, 11);
        groundLine(s, 0, 50, 31);
    });
    add(out, "Tower", "ink_tower.bmp", 24, 46, [](Sprite& s) {
        roundTower(s, 6, 12, 12, 43);
        arch(s, 10, 4, 36, 43, false);
        groundLine(s, 2, 22, 43);
    });
    add(out, "Spired Tower", "ink_spire.bmp", 24, 56, [](Sprite& s) {
        const QRectF body(6, 24, 12, 29);
        face(s, rectPath(body));
        hatch(s, rectPath({13, 24, 5, 29}), 90, 1.6);
        strokeInside(s, rectPath(body), inkColour());
        const QPolygonF spire{{{4, 25}, {12, 4}, {20, 25}}};
        face(s, polyPath(spire));
        hatch(s, polyPath({{{12, 4}, {20, 25}, {12, 25}}}), 80, 1.6);
        strokeInside(s, polyPath(spire), inkColour());
        stroke(s, {11.5, 0}, {11.5, 5});
        fill(s, rectPath({11, 30, 2, 5}), inkColour());
        arch(s, 10, 4, 45, 53, false);
        groundLine(s, 2, 22, 53);
    });
    add(out, "Church", "ink_church.bmp", 66, 52, [](Sprite& s) {
        house(s, 16, 49, 14, 34, 13, 10);
        const QRectF tower(4, 20, 12, 29);
        face(s, rectPath(tower));
        hatch(s, rectPath({11, 20, 5, 29}), 90, 1.6);
        strokeInside(s, rectPath(tower), inkColour());
        const QPolygonF spire{{{2, 21}, {10, 5}, {18, 21}}};
        face(s, polyPath(spire));
        hatch(s, polyPath({{{10, 5}, {18, 21}, {10, 21}}}), 80, 1.6);
        strokeInside(s, polyPath(spire), inkColour());
        stroke(s, {9.5, 0}, {9.5, 6});
        stroke(s, {7, 2.5}, {12, 2.5});
        arch(s, 8, 4, 26, 32, false);
        arch(s, 8, 4, 41, 49, false);
        groundLine(s, 0, 66, 49);
    });
    add(out, "Castle", "ink_castle.bmp", 74, 54, [](Sprite& s) {
        // The keep behind, then the curtain wall, then the two front towers.
        const QPainterPath keep = crenellated(26, 12, 22, 40, 3);
        face(s, keep);
        hatch(s, keep.intersected(rectPath({39, 0, 10, 40})), 90, 1.6);
        strokeInside(s, keep, inkColour());
        stroke(s, {37.5, 1}, {37.5, 9});
        fill(s, polyPath({{{38, 1}, {46, 3}, {38, 5}}}), inkColour());
        fill(s, rectPath({30, 18, 2, 4}), inkColour());
        fill(s, rectPath({42, 18, 2, 4}), inkColour());
        const QPainterPath wall = crenellated(16, 28, 42, 51, 3);
        face(s, wall);
        for (double y = 33; y < 50; y += 3.5)
            line(s, {17, y}, {57, y}, inkColour(), 0.45);
        strokeInside(s, wall, inkColour());
        arch(s, 31, 12, 36, 51, true);
        roundTower(s, 6, 18, 12, 51);
        roundTower(s, 56, 18, 12, 51);
        groundLine(s, 0, 74, 51);
    });
    add(out, "Town Wall", "ink_wall.bmp", 64, 24, [](Sprite& s) {
        const QPainterPath wall = crenellated(0, 8, 64, 22, 4);
        face(s, wall);
        for (int row = 0; row < 4; ++row) {
            const double y = 11 + row * 3;
            line(s, {0, y}, {64, y}, inkColour(), 0.45);
            for (double x = (row % 2) * 3 + 2; x < 64; x += 6)
                line(s, {x, y}, {x, y + 3}, inkColour(), 0.45);
        }
        strokeInside(s, wall, inkColour());
        groundLine(s, 0, 64, 22);
    });
    add(out, "Town Gate", "ink_gate.bmp", 58, 46, [](Sprite& s) {
        const QPainterPath wall = crenellated(14, 16, 30, 43, 3);
        face(s, wall);
        strokeInside(s, wall, inkColour());
        arch(s, 22, 14, 24, 43, true);
        roundTower(s, 4, 12, 12, 43);
        roundTower(s, 42, 12, 12, 43);
        groundLine(s, 0, 58, 43);
    });
    add(out, "Windmill", "ink_windmill.bmp", 46, 54, [](Sprite& s) {
        const QPolygonF body{{{15, 51}, {18, 24}, {28, 24}, {31, 51}}};
        face(s, polyPath(body));
        hatch(s, polyPath({{{24, 24}, {28, 24}, {31, 51}, {25, 51}}}), 90, 1.6);
        strokeInside(s, polyPath(body), inkColour());
        arch(s, 21, 4, 44, 51, false);
        const QPolygonF cap{{{15, 25}, {23, 16}, {31, 25}}};
        face(s, polyPath(cap));
        hatch(s, polyPath({{{23, 16}, {31, 25}, {23, 25}}}), 75, 1.6);
        strokeInside(s, polyPath(cap), inkColour());
        const QPointF hub(23, 20);
        for (int k = 0; k < 4; ++k)
            sailBlade(s, hub, std::numbers::pi / 4 + k * std::numbers::pi / 2, 19);
        fill(s, circlePath(hub, 2), inkColour());
        groundLine(s, 6, 40, 51);
    });
    add(out, "Stone Bridge", "ink_bridge.bmp", 74, 30, [](Sprite& s) {
        QPainterPath bridge;
        bridge.addRect(QRectF(0, 6, 74, 20));
        for (double cx : {15.0, 37.0, 59.0}) {
            QPainterPath opening;
            opening.addEllipse(QPointF(cx, 26), 8, 11);
            bridge = bridge.subtracted(opening);
        }
        face(s, bridge);
        hatch(s, bridge, 0, 3, 0.4);
        QPainter& p = s.p();
        p.save();
        p.setClipPath(bridge);
        p.setPen(QPen(inkColour(), 0.8));
        p.setBrush(Qt::NoBrush);
        for (double cx : {15.0, 37.0, 59.0})
            p.drawEllipse(QPointF(cx, 26), 10.5, 13.5);
        p.restore();
        strokeInside(s, bridge, inkColour());
        line(s, {0, 9.5}, {74, 9.5}, inkColour(), 1.0);
        for (double cx : {15.0, 37.0, 59.0})
            stroke(s, {cx - 4, 27.5}, {cx + 4, 27.5});
    });
    add(out, "Well", "ink_well.bmp", 26, 32, [](Sprite& s) {
        fill(s, rectPath({6, 8, 2, 12}), inkColour());
        fill(s, rectPath({18, 8, 2, 12}), inkColour());
        stroke(s, {12.5, 8}, {12.5, 16});
        QPainterPath wellBody;
        wellBody.addRect(QRectF(4, 18, 18, 9));
        wellBody.addEllipse(QRectF(4, 24, 18, 6));
        wellBody = wellBody.simplified();
        face(s, wellBody);
        hatch(s, wellBody.intersected(rectPath({15, 17, 8, 14})), 90, 1.6);
        for (double y = 21; y < 29; y += 3)
            line(s, {4, y}, {22, y}, inkColour(), 0.45);
        strokeInside(s, wellBody, inkColour());
        fill(s, QPainterPath([] { QPainterPath e; e.addEllipse(QRectF(6, 16.5, 14, 4)); return e; }()), inkColour());
        const QPolygonF roof{{{2, 9}, {13, 1}, {24, 9}}};
        face(s, polyPath(roof));
        hatch(s, polyPath({{{13, 1}, {24, 9}, {13, 9}}}), 60, 1.6);
        strokeInside(s, polyPath(roof), inkColour());
    });
    add(out, "Tree", "ink_tree.bmp", 30, 36, [](Sprite& s) {
        broadTree(s, 15, 33, 11, 7);
        groundLine(s, 8, 23, 33);
    });
    add(out, "Fir Tree", "ink_fir.bmp", 22, 34, [](Sprite& s) {
        firTree(s, 11, 31, 18, 29);
        groundLine(s, 5, 17, 31);
    });
    add(out, "Grove", "ink_grove.bmp", 64, 44, [](Sprite& s) {
        broadTree(s, 13, 27, 8, 4);
        broadTree(s, 32, 25, 9, 4);
        broadTree(s, 51, 27, 8, 4);
        broadTree(s, 21, 41, 9, 5);
        broadTree(s, 42, 41, 9, 5);
        groundLine(s, 8, 56, 41);
    });
    add(out, "Forest", "ink_forest.bmp", 70, 46, [](Sprite& s) {
        for (int row = 0; row < 3; ++row)
            for (int k = 0; k < 5 - (row % 2); ++k) {
                const double x = 9 + k * 13 + (row % 2) * 6.5 + s.rng().range(-1.5, 1.5);
                firTree(s, x, 22 + row * 11, 13, 20 + s.rng().range(-2, 2));
            }
        groundLine(s, 2, 68, 44);
    });
    add(out, "Hills", "ink_hills.bmp", 60, 30, [](Sprite& s) {
        for (const QRectF& hill : {QRectF(20, 6, 36, 44), QRectF(2, 12, 34, 32)}) {
            QPainterPath mound;
            mound.addEllipse(hill);
            mound = mound.intersected(rectPath({0, 0, 60, 27}));
            face(s, mound);
            QPainterPath dark;
            dark.addEllipse(hill.translated(hill.width() * 0.3, hill.height() * 0.1));
            hatch(s, dark.intersected(mound), 70, 1.8, 0.5);
            strokeInside(s, mound, inkColour());
        }
        groundLine(s, 0, 60, 26);
    });
    add(out, "Mountains", "ink_mountains.bmp", 66, 42, [](Sprite& s) {
        struct Peak {
            double left, apexX, apexY, right;
        };
        for (const Peak& k : {Peak{18, 36, 2, 54}, Peak{2, 18, 12, 36}, Peak{32, 48, 14, 64}}) {
            const QPolygonF peak{{{k.left, 39}, {k.apexX, k.apexY}, {k.right, 39}}};
            face(s, polyPath(peak));
            hatch(s, polyPath({{{k.apexX, k.apexY}, {k.right, 39}, {k.apexX + 2, 39}}}), 65, 1.6);
            strokeInside(s, polyPath(peak), inkColour());
            // Snow line: a jagged stroke below the summit.
            const double y = k.apexY + 7;
            const double hw = 7.0 * (k.right - k.apexX) / (39 - k.apexY);
            QPolygonF snow;
            for (int i = 0; i <= 4; ++i)
                snow << QPointF(k.apexX - hw + i * hw / 2, y + (i % 2 ? 2 : 0));
            s.p().setPen(QPen(inkColour(), 0.8));
            s.p().drawPolyline(snow);
        }
        groundLine(s, 0, 66, 39);
    });
    add(out, "Ship", "ink_ship.bmp", 46, 40, [](Sprite& s) {
        fill(s, rectPath({22, 3, 2, 26}), inkColour());
        fill(s, polyPath({{{24, 3}, {32, 5}, {24, 7}}}), inkColour());
        QPainterPath sail;
        sail.moveTo(12, 9);
        sail.lineTo(34, 9);
        sail.quadTo(37, 16, 34, 24);
        sail.lineTo(12, 24);
        sail.quadTo(15, 16, 12, 9);
        face(s, sail);
        hatch(s, sail.intersected(rectPath({26, 8, 12, 17})), 90, 1.7, 0.5);
        strokeInside(s, sail, inkColour());
        QPainterPath hull;
        hull.moveTo(3, 27);
        hull.lineTo(43, 27);
        hull.quadTo(40, 34, 34, 35);
        hull.lineTo(11, 35);
        hull.quadTo(5, 33, 3, 27);
        face(s, hull);
        hatch(s, hull.intersected(rectPath({0, 31, 46, 6})), 0, 1.6, 0.5);
        strokeInside(s, hull, inkColour());
        for (double x = 2; x < 42; x += 8) {
            QPainterPath wave;
            wave.moveTo(x, 38.5);
            wave.quadTo(x + 2, 36.5, x + 4, 38.5);
            s.p().setPen(QPen(inkColour(), 1.0));
            s.p().setBrush(Qt::NoBrush);
            s.p().drawPath(wave);
        }
    });
    return out;
}

} // namespace burgolan::artgen
