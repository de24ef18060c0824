// Trees, woods, orchards and haystacks of the colour set.
#include "building_set.h"
#include "shapes.h"

#include <algorithm>
#include <cmath>

namespace burgolan::artgen {

namespace {

// A plant that has passed the overlap test. Its kind and colour are settled during scattering, so
// sorting later only changes the painting order.
struct Plant {
    QPointF at;
    double radius;
    bool fir;
    QColor colour;
};

// Scatters plants without heavy overlap, then draws them top to bottom so nearer crowns overlap
// the ones behind them.
void wood(Sprite& s, double firShare, int count, double minR, double maxR)
{
    const QColor leaves[] = {col::leaf(), col::darkLeaf(), col::lightLeaf()};
    std::vector<Plant> plants;
    // Random placing may run out of room, so the number of tries is capped. A crowded wood can
    // therefore end up with fewer plants than count.
    for (int tries = 0; tries < 4000 && int(plants.size()) < count; ++tries) {
        const double r = s.rng().range(minR, maxR);
        // Keeps each crown 1 away from the left and top edges and 5 from the right and bottom,
        // where the shadow falls. In a picture 84 wide, a radius of 10 allows centres from 11 to
        // 69.
        const QPointF at(s.rng().range(r + 1, s.width() - r - 5), s.rng().range(r + 1, s.height() - r - 5));
        const bool overlaps = std::any_of(plants.begin(), plants.end(), [&](const Plant& q) {
            // Crowns may overlap a little: radii of 10 and 8 need centres at least 14.04 apart,
            // not 18.
            return std::hypot(q.at.x() - at.x(), q.at.y() - at.y()) < (q.radius + r) * 0.78;
        });
        if (overlaps)
            continue;
        const bool fir = s.rng().chance(firShare);
        plants.push_back({at, r, fir, fir ? shade(col::needle(), s.rng().range(0.9, 1.1)) : leaves[s.rng().below(3)]});
    }
    std::sort(plants.begin(), plants.end(), [](const Plant& a, const Plant& b) { return a.at.y() < b.at.y(); });
    for (const Plant& q : plants) {
        if (q.fir)
            conifer(s, q.at, q.radius, q.colour, 4);
        else
            tree(s, q.at, q.radius, q.colour, 4);
    }
}

} // namespace

void addNature(Entries& out)
{
    add(out, "Oak Tree", "tree1.bmp", 24, 24, [](Sprite& s) { tree(s, {10, 10}, 8.5, col::leaf(), 4); });
    add(out, "Large Oak", "tree2.bmp", 38, 38, [](Sprite& s) { tree(s, {16, 16}, 14, col::darkLeaf(), 6); });
    add(out, "Young Tree", "tree3.bmp", 16, 16, [](Sprite& s) { tree(s, {7, 7}, 5.5, col::lightLeaf(), 3); });
    add(out, "Fir Tree", "tree4.bmp", 20, 20, [](Sprite& s) { conifer(s, {8.5, 8.5}, 7.5, col::needle(), 3.5); });
    add(out, "Tall Fir", "tree5.bmp", 30, 30, [](Sprite& s) { conifer(s, {12.5, 12.5}, 11, col::needle(), 6); });
    add(out, "Grove", "grove.bmp", 84, 66, [](Sprite& s) { wood(s, 0.15, 14, 6, 11); });
    add(out, "Fir Wood", "firwood.bmp", 76, 64, [](Sprite& s) { wood(s, 0.9, 18, 5, 9); });
    add(out, "Orchard", "orchard.bmp", 92, 72, [](Sprite& s) {
        const QRectF field(2, 2, 84, 64);
        ground(s, rectPath(field), col::grass(), 0.5);
        fence(s, {{{3, 3}, {85, 3}, {85, 65}, {3, 65}}}, true);
        for (int row = 0; row < 4; ++row)
            for (int c = 0; c < 5; ++c) {
                // Odd rows are shifted by 3, so trees stand at 14 to 78 in one row and at 17 to 81
                // in the next.
                const QPointF at(14 + c * 16 + (row % 2) * 3, 13 + row * 14);
                tree(s, at, 5.2, row % 2 ? col::leaf() : col::lightLeaf(), 3);
                for (int k = 0; k < 3; ++k)
                    fill(s, circlePath(at + QPointF(s.rng().range(-2.5, 2), s.rng().range(-2.5, 2)), 0.75),
                         QColor(204, 56, 40));
            }
    });
    add(out, "Haystack", "hay1.bmp", 18, 18, [](Sprite& s) { haystack(s, {7.5, 7.5}, 6); });
    add(out, "Haystacks", "hay2.bmp", 44, 30, [](Sprite& s) {
        haystack(s, {9, 9}, 6.5);
        haystack(s, {24, 15}, 7);
        haystack(s, {35, 8}, 5);
    });
    add(out, "Vegetable Garden", "garden.bmp", 42, 32, [](Sprite& s) {
        {
            // The scope covers the bed, furrows and plants only; it has to close before the fence,
            // which stands above the ground.
            GroundLayer beds(s);
            ground(s, rectPath({2, 2, 36, 26}), QColor(128, 98, 68), 0.3);
            for (int r = 0; r < 5; ++r) {
                line(s, {3, 5.5 + r * 5}, {37, 5.5 + r * 5}, QColor(104, 78, 54), 1.2);
                // Ten plants per furrow, from 5 to 35.6. The furrow is drawn first so the plants
                // sit on top of it.
                for (double x = 5; x < 37; x += 3.4)
                    fill(s, circlePath({x, 5.5 + r * 5}, 1.3), r % 2 ? col::lightLeaf() : col::leaf());
            }
        }
        fence(s, {{{3, 3}, {37, 3}, {37, 27}, {3, 27}}}, true);
    });
}

} // namespace burgolan::artgen
