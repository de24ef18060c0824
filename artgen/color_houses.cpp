// Houses, cottages, rows and farm buildings of the colour set.
#include "building_set.h"
#include "shapes.h"

#include <cmath>

namespace burgolan::artgen {

namespace {

// Draws a main roof with its ridge along x and one wing joined to it. wingEnd is a coordinate, not
// a length: 38 against a main block ending at 19 gives a wing downwards, 2 against one starting at
// 24 gives a wing upwards. The outline comes last and follows the union of both rectangles, so no
// eave line cuts across the join.
void lShaped(Sprite& s, const QRectF& main, double wingLeft, double wingWidth, double wingEnd,
             const Material& m, double height)
{
    gableRoof(s, main, true, m, height, false);
    const QRectF wing = wingRoof(s, main, wingLeft, wingWidth, wingEnd, m, height);
    strokeInside(s, rectPath(main).united(rectPath(wing)), eaveColour(m));
}

// A row of houses sharing party walls, each with its own roof colour and depth.
void terrace(Sprite& s, bool alongX, int length, int depth)
{
    const Material roofs[] = {mat::redTiles(), mat::slate(), mat::orangeTiles(), mat::brownTiles(),
                              mat::greyShingles()};
    int at = 2, i = 0;
    // Houses are 14 to 19 wide, but one that would leave less than 14 behind it takes the rest as
    // well, so the row ends exactly at length - 2. For length 112, a house at 80 with width 17
    // would leave 13, so it becomes 30 wide and ends at 110. The loop then stops, as 110 is past
    // length - 12.
    while (at < length - 12) {
        int w = 14 + s.rng().below(6);
        if (length - 2 - (at + w) < 14)
            w = length - 2 - at;
        // Up to 3 is taken off the depth. All houses start at 2, so only the far side of the row
        // is uneven.
        const int d = depth - s.rng().below(4);
        const QRectF r = alongX ? QRectF(at, 2, w, d) : QRectF(2, at, d, w);
        // Neighbours cannot get the same roof: the index moves on by 3 per house and the random
        // part changes that by at most 1, so the step is 2, 3 or 4 modulo 5. The first house takes
        // 0 or 1, the second 3 or 4, the third 1 or 2.
        const Material& m = roofs[(i * 3 + s.rng().below(2)) % 5];
        gableRoof(s, r, alongX, m, 4 + s.rng().below(2));
        if (s.rng().chance(0.7)) {
            // Centres the chimney on the ridge but keeps it on whole pixels: a depth of 21 has its
            // centre at 12.5, which gives 10 to 14.
            const double c = std::floor(alongX ? r.center().y() : r.center().x()) - 2;
            chimney(s, alongX ? QRectF(at + 1, c, 4, 4) : QRectF(c, at + 1, 4, 4));
        }
        at += w;
        ++i;
    }
}

} // namespace

// Most pictures start the roof at 2,2 and keep a wider margin at the right and bottom, where
// shadows fall with the light from the upper left. The first cottage's roof ends at 26,19 in a 30
// by 24 picture. Keep that margin when changing a size.
void addHouses(Entries& out)
{
    add(out, "Thatched Cottage", "cottage1.bmp", 30, 24, [](Sprite& s) {
        hippedRoof(s, {2, 2, 24, 17}, mat::thatch(), 3, 4);
        chimney(s, {17, 9, 4, 4});
    });
    add(out, "Small Thatched Cottage", "cottage2.bmp", 22, 18, [](Sprite& s) {
        hippedRoof(s, {2, 2, 16, 12}, mat::oldThatch(), 2.5, 3);
    });
    add(out, "Stone Cottage", "cottage3.bmp", 26, 22, [](Sprite& s) {
        gableRoof(s, {2, 2, 20, 15}, true, mat::slate(), 3);
        chimney(s, {4, 8, 4, 4});
    });
    add(out, "Red Tile House", "house1.bmp", 40, 28, [](Sprite& s) {
        gableRoof(s, {2, 2, 34, 21}, true, mat::redTiles(), 4);
        chimney(s, {8, 11, 4, 4});
        chimney(s, {28, 11, 4, 4});
    });
    add(out, "Red Tile House, Upright", "house2.bmp", 28, 40, [](Sprite& s) {
        gableRoof(s, {2, 2, 21, 34}, false, mat::redTiles(), 4);
        chimney(s, {11, 7, 4, 4});
    });
    add(out, "Slate Roof House", "house3.bmp", 44, 30, [](Sprite& s) {
        gableRoof(s, {2, 2, 38, 23}, true, mat::slate(), 4);
        chimney(s, {31, 12, 4, 4});
    });
    add(out, "Shingled House", "house4.bmp", 36, 26, [](Sprite& s) {
        gableRoof(s, {2, 2, 30, 19}, true, mat::shingles(), 4);
        chimney(s, {6, 10, 4, 4});
    });
    add(out, "Hipped Roof House", "house5.bmp", 42, 34, [](Sprite& s) {
        hippedRoof(s, {2, 2, 36, 27}, mat::orangeTiles(), 4);
        chimney(s, {26, 8, 4, 4});
    });
    add(out, "Merchant's House", "house6.bmp", 48, 40, [](Sprite& s) {
        // The rear wing goes first, so the main roof covers the part where they overlap, 30 to 38
        // across and 18 to 26 down.
        gableRoof(s, {30, 18, 14, 18}, false, mat::shingles(), 3);
        hippedRoof(s, {2, 2, 36, 24}, mat::brownTiles(), 5);
        chimney(s, {10, 12, 4, 4});
        chimney(s, {27, 12, 4, 4});
    });
    add(out, "L-Shaped House", "lhouse1.bmp", 48, 44, [](Sprite& s) {
        lShaped(s, {2, 2, 40, 17}, 26, 14, 38, mat::redTiles(), 4);
        chimney(s, {7, 9, 4, 4});
    });
    add(out, "L-Shaped Slate House", "lhouse2.bmp", 48, 46, [](Sprite& s) {
        lShaped(s, {2, 24, 40, 16}, 2, 15, 2, mat::slate(), 4);
        chimney(s, {34, 30, 4, 4});
    });
    add(out, "T-Shaped Hall", "lhouse3.bmp", 58, 46, [](Sprite& s) {
        lShaped(s, {2, 2, 50, 18}, 19, 16, 40, mat::shingles(), 5);
        chimney(s, {45, 10, 4, 4});
    });
    add(out, "Manor House", "manor.bmp", 78, 58, [](Sprite& s) {
        ground(s, rectPath({22, 24, 30, 26}), col::cobble(), 0.3);
        // The side wings start at 18 and the main roof, drawn after them, reaches 26, so it hides
        // their upper ends. The cobbled court fills exactly the 22 to 52 between the wings.
        hippedRoof(s, {4, 18, 18, 34}, mat::darkSlate(), 5);
        hippedRoof(s, {52, 18, 18, 34}, mat::darkSlate(), 5);
        hippedRoof(s, {2, 2, 70, 24}, mat::darkSlate(), 6);
        chimney(s, {14, 12, 4, 3});
        chimney(s, {56, 12, 4, 3});
        chimney(s, {11, 40, 4, 4});
        chimney(s, {59, 40, 4, 4});
    });
    add(out, "Coaching Inn", "inn.bmp", 82, 64, [](Sprite& s) {
        ground(s, rectPath({18, 18, 44, 40}), col::earth(), 0.4);
        const QRectF main(2, 2, 74, 18);
        gableRoof(s, main, true, mat::redTiles(), 5, false);
        // Both wings use the same main rectangle, and their returned rectangles are needed below
        // for one outline round the whole U shape.
        const QRectF west = wingRoof(s, main, 2, 16, 58, mat::redTiles(), 5);
        const QRectF east = wingRoof(s, main, 60, 16, 58, mat::redTiles(), 5);
        strokeInside(s, rectPath(main).united(rectPath(west)).united(rectPath(east)),
                     eaveColour(mat::redTiles()));
        chimney(s, {28, 9, 4, 4});
        chimney(s, {48, 9, 4, 4});
        barrel(s, {24, 25}, 2.2);
        barrel(s, {28.5, 24}, 2.2);
        crate(s, {52, 48, 5, 5});
    });
    add(out, "Terrace Row", "terrace1.bmp", 118, 28, [](Sprite& s) { terrace(s, true, 112, 21); });
    add(out, "Terrace Row, Upright", "terrace2.bmp", 28, 116, [](Sprite& s) {
        terrace(s, false, 110, 21);
    });
    add(out, "Gabled Townhouses", "terrace3.bmp", 66, 32, [](Sprite& s) {
        const Material roofs[] = {mat::orangeTiles(), mat::slate(), mat::redTiles(), mat::brownTiles()};
        for (int i = 0; i < 4; ++i) {
            // The depths alternate between 23 and 25, so the lower ends of the row are staggered.
            const double d = i % 2 ? 25 : 23;
            gableRoof(s, {2.0 + i * 14, 2, 14, d}, false, roofs[i], 5);
        }
    });
    add(out, "Barn", "barn.bmp", 54, 34, [](Sprite& s) {
        gableRoof(s, {2, 2, 46, 26}, true, mat::planks(), 5);
    });
    add(out, "Thatched Barn", "barn2.bmp", 50, 36, [](Sprite& s) {
        hippedRoof(s, {2, 2, 42, 28}, mat::oldThatch(), 5, 4);
    });
    add(out, "Stable", "stable.bmp", 60, 40, [](Sprite& s) {
        ground(s, rectPath({2, 18, 54, 18}), col::earth(), 0.5);
        // The points go down, across and up again, with false leaving the fourth side open towards
        // the stable.
        fence(s, {{{3, 20}, {3, 35}, {55, 35}, {55, 20}}}, false);
        gableRoof(s, {2, 2, 54, 16}, true, mat::greyShingles(), 4);
        haystack(s, {46, 27}, 4);
    });
    add(out, "Smithy", "smithy.bmp", 44, 36, [](Sprite& s) {
        ground(s, rectPath({2, 20, 38, 12}), col::earth(), 0.6);
        gableRoof(s, {2, 2, 26, 20}, true, mat::brownTiles(), 4);
        gableRoof(s, {28, 4, 12, 14}, false, mat::planks(), 3);
        chimney(s, {29, 6, 5, 5});
        crate(s, {8, 25, 5, 4});
        barrel(s, {20, 27}, 2.3);
    });
    add(out, "Farmstead", "farm.bmp", 108, 84, [](Sprite& s) {
        QPainterPath yard;
        yard.addRoundedRect(QRectF(4, 4, 96, 72), 8, 8);
        ground(s, yard, col::earth(), 0.5);
        // Kitchen garden: furrows with rows of greens.
        {
            // The braces end this object's life before the fence and buildings are drawn. Without
            // them it would last to the end of the picture.
            GroundLayer beds(s);
            ground(s, rectPath({70, 48, 24, 22}), QColor(128, 100, 70), 0.2);
            for (int r = 0; r < 5; ++r)
                for (int c = 0; c < 7; ++c)
                    fill(s, circlePath({72.5 + c * 3.2, 50.5 + r * 4.2}, 1.2), col::lightLeaf());
        }
        fence(s, {{{8, 6}, {98, 6}, {98, 74}, {8, 74}}}, true);
        lShaped(s, {12, 12, 34, 15}, 12, 13, 40, mat::redTiles(), 4);
        chimney(s, {20, 18, 4, 4});
        hippedRoof(s, {56, 12, 36, 22}, mat::oldThatch(), 5, 3);
        gableRoof(s, {36, 54, 22, 14}, true, mat::planks(), 3);
        haystack(s, {34, 38}, 5);
        haystack(s, {45, 40}, 4);
        tree(s, {20, 60}, 7, col::leaf(), 4);
    });
}

} // namespace burgolan::artgen
