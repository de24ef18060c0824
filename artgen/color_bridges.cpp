// Stone and wooden bridges of the colour set, each along x and along y.
#include "axis.h"
#include "building_set.h"
#include "shapes.h"

namespace burgolan::artgen {

namespace {

// Paints from the bottom up: piers, deck, roadway, parapets, then the deck's outline. The
// cutwaters start at 11 and 23, inside the deck's 10 to 24, so the deck covers their inner ends
// and only the points stick out. The deck flares at both ends, from 14 across in the middle to 22
// at the banks.
void stoneBridge(Sprite& s, const Axis& a, int len)
{
    const QPolygonF deck = a.poly({{0, 6}, {12, 10}, {len - 12.0, 10}, {double(len), 6},
                                   {double(len), 28}, {len - 12.0, 24}, {12, 24}, {0, 28}});
    // Blunt cutwaters on the piers, up- and downstream.
    for (double x : {len * 0.37, len * 0.63}) {
        for (const QPolygonF& c : {a.poly({{x - 4, 11}, {x - 4, 8}, {x, 4}, {x + 4, 8}, {x + 4, 11}}),
                                   a.poly({{x - 4, 23}, {x - 4, 26}, {x, 30}, {x + 4, 26}, {x + 4, 23}})}) {
            s.castShadow(polyPath(c), 2);
            stoneFill(s, polyPath(c), col::darkStone(), 2);
            strokeInside(s, polyPath(c), shade(col::darkStone(), 0.5), 0.8);
        }
    }
    s.castShadow(polyPath(deck), 3);
    stoneFill(s, polyPath(deck), col::stone(), 2.5);
    const QPolygonF road = a.poly({{0, 9}, {12, 12}, {len - 12.0, 12}, {double(len), 9},
                                   {double(len), 25}, {len - 12.0, 22}, {12, 22}, {0, 25}});
    stoneFill(s, polyPath(road), shade(col::cobble(), 0.92), 1.8);
    // Parapets along both sides: lit coping with a dark drop to the roadway.
    for (double y : {10.0, 22.0}) {
        const QRectF parapet = a.rect(10, y, len - 20, 2);
        s.castShadow(rectPath(parapet), 1.5);
        fill(s, rectPath(parapet), shade(col::stone(), 1.2));
        // Puts the dark line on the roadway side of each parapet: 12.5 for the one covering 10 to
        // 12, and 21.5 for the one covering 22 to 24.
        const double drop = y < 16 ? y + 2.5 : y - 0.5;
        line(s, a.pt(10, drop), a.pt(len - 10, drop), shade(col::stone(), 0.55), 0.8);
    }
    strokeInside(s, polyPath(deck), shade(col::stone(), 0.45), 0.8);
}

void woodenBridge(Sprite& s, const Axis& a, int len)
{
    const QRectF deck = a.rect(0, 7, len, 12);
    // With a length of 74 the piles stand at 10, 28, 46 and 64. Their centres lie 1.5 outside the
    // deck's edges at 7 and 19, so they stay visible beside it.
    for (double x = 10; x < len - 4; x += 18) {
        for (double y : {5.5, 20.5}) {
            const QPainterPath pile = circlePath(a.pt(x, y), 1.5);
            s.castShadow(pile, 1);
            fill(s, pile, col::darkWood());
        }
    }
    s.castShadow(rectPath(deck), 2);
    fill(s, rectPath(deck), col::wood());
    // Each plank draws its own shade from the sprite's generator, so a change in the number of
    // planks shifts later random values too. At length 74 there are 30 planks, the last starting
    // at 72.5.
    for (double x = 0; x < len; x += 2.5) {
        const QRectF plank = a.rect(x, 7, 2.5, 12);
        fill(s, rectPath(plank), shade(mat::planks().base, s.rng().range(0.88, 1.12)));
        line(s, a.pt(x, 7), a.pt(x, 19), shade(col::wood(), 0.7), 0.4);
    }
    for (double y : {7.5, 18.5})
        line(s, a.pt(0, y), a.pt(len, y), col::darkWood(), 1.0);
    strokeInside(s, rectPath(deck), shade(col::darkWood(), 0.8), 0.5);
}

} // namespace

void addBridges(Entries& out)
{
    // The length passed on equals the picture's long side, so the deck runs from edge to edge;
    // change both numbers together.
    add(out, "Stone Bridge", "bridge1.bmp", 94, 34, [](Sprite& s) { stoneBridge(s, Axis{false}, 94); });
    add(out, "Stone Bridge, Upright", "bridge2.bmp", 34, 94, [](Sprite& s) { stoneBridge(s, Axis{true}, 94); });
    add(out, "Wooden Bridge", "bridge3.bmp", 74, 26, [](Sprite& s) { woodenBridge(s, Axis{false}, 74); });
    add(out, "Wooden Bridge, Upright", "bridge4.bmp", 26, 74, [](Sprite& s) { woodenBridge(s, Axis{true}, 74); });
}

} // namespace burgolan::artgen
