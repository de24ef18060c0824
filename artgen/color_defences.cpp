// Towers, walls, gates and castles of the colour set.
#include "axis.h"
#include "building_set.h"
#include "shapes.h"

namespace burgolan::artgen {

namespace {

// Lays out walls at 0 to 22 and 50 to 72, and towers at 20 to 32 and 40 to 52. The towers come
// after the walls and hide their ends, which leaves a passage 8 wide between them for the roof.
void gate(Sprite& s, const Axis& a)
{
    wallRun(s, a.rect(0, 14, 22, 8), 4);
    wallRun(s, a.rect(50, 14, 22, 8), 4);
    flatSquareTower(s, a.rect(20, 6, 12, 26), 9);
    flatSquareTower(s, a.rect(40, 6, 12, 26), 9);
    // The roof over the gate passage runs with the road through it.
    gableRoof(s, a.rect(32, 9, 8, 20), a.upright, mat::slate(), 7);
}

} // namespace

void addDefences(Entries& out)
{
    add(out, "Round Tower", "tower1.bmp", 34, 34, [](Sprite& s) {
        coneRoof(s, {14, 14}, 11, mat::slate(), 8);
    });
    add(out, "Square Tower", "tower2.bmp", 32, 32, [](Sprite& s) {
        hippedRoof(s, {2, 2, 20, 20}, mat::redTiles(), 8);
    });
    add(out, "Watchtower", "tower3.bmp", 28, 28, [](Sprite& s) {
        flatSquareTower(s, {2, 2, 16, 16}, 8);
    });
    add(out, "Round Keep Tower", "tower4.bmp", 36, 36, [](Sprite& s) {
        flatRoundTower(s, {14, 14}, 12, 8);
    });
    add(out, "Castle Keep", "keep.bmp", 64, 64, [](Sprite& s) {
        flatSquareTower(s, {6, 6, 38, 38}, 10);
        // The turret centres sit 1 inside the keep's corners at 6 and 44, and are drawn after the
        // keep so that they cover those corners.
        for (QPointF c : {QPointF(7, 7), QPointF(43, 7), QPointF(7, 43), QPointF(43, 43)})
            coneRoof(s, c, 6, mat::slate(), 12);
    });
    // Drawn from the ground up: yard, inner buildings, curtain walls, then towers. The order
    // matters because the wall ends are left square and are hidden only by the towers painted over
    // them.
    add(out, "Castle", "castle.bmp", 116, 114, [](Sprite& s) {
        ground(s, rectPath({10, 10, 82, 82}), col::grass(), 0.4);
        ground(s, rectPath({46, 60, 10, 32}), col::earth(), 0.5); // the way in from the gate
        flatSquareTower(s, {20, 20, 30, 30}, 14);
        hippedRoof(s, {25, 25, 20, 20}, mat::lead(), 0); // the keep's roof inside its parapet
        gableRoof(s, {56, 22, 28, 14}, true, mat::slate(), 6);
        gableRoof(s, {60, 56, 22, 12}, true, mat::redTiles(), 4);
        const QPainterPath well = circlePath({36, 66}, 3.5);
        s.castShadow(well, 1.5);
        stoneFill(s, well, col::stone(), 2);
        fill(s, circlePath({36, 66}, 1.8), col::water());
        tree(s, {24, 78}, 6, col::leaf(), 4);
        wallRun(s, {10, 6, 82, 8}, 6);
        wallRun(s, {6, 10, 8, 82}, 6);
        wallRun(s, {88, 10, 8, 82}, 6);
        // The south wall is split, leaving 38 to 64 open. The gate towers at 36 to 47 and 55 to 66
        // overlap both stumps, and the roof fills the 47 to 55 between them, over the earth track.
        wallRun(s, {10, 88, 28, 8}, 6);
        wallRun(s, {64, 88, 28, 8}, 6);
        for (QPointF c : {QPointF(10, 10), QPointF(92, 10), QPointF(10, 92), QPointF(92, 92)})
            flatRoundTower(s, c, 9, 9);
        flatSquareTower(s, {36, 84, 11, 17}, 10);
        flatSquareTower(s, {55, 84, 11, 17}, 10);
        gableRoof(s, {47, 86, 8, 13}, false, mat::slate(), 8);
    });
    // The wall spans the full 96, so copies laid end to end join without a gap.
    add(out, "Town Wall", "wall1.bmp", 96, 16, [](Sprite& s) { wallRun(s, {0, 3, 96, 8}, 4); });
    add(out, "Town Wall, Upright", "wall2.bmp", 16, 96, [](Sprite& s) { wallRun(s, {3, 0, 8, 96}, 4); });
    add(out, "Wall Corner", "wall3.bmp", 48, 48, [](Sprite& s) {
        wallRun(s, {12, 6, 36, 8}, 4);
        wallRun(s, {6, 12, 8, 36}, 4);
        flatRoundTower(s, {10, 10}, 9, 7);
    });
    // Here the wall lies at 7 to 15, to centre it on the tower at 11. That is 4 lower than in the
    // plain wall's picture, which matters when the two are lined up.
    add(out, "Wall with Tower", "wall4.bmp", 96, 32, [](Sprite& s) {
        wallRun(s, {0, 7, 96, 8}, 4);
        flatRoundTower(s, {48, 11}, 10, 7);
    });
    add(out, "Town Gate", "gate1.bmp", 72, 44, [](Sprite& s) { gate(s, Axis{false}); });
    add(out, "Town Gate, Upright", "gate2.bmp", 44, 72, [](Sprite& s) { gate(s, Axis{true}); });
}

} // namespace burgolan::artgen
