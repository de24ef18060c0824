// Snapping to the grid: the nearest cell corner or centre, square and hexagonal, at the pixels the
// grid's own lines come from.
#include "core/grid/grid_snap.h"

#include <QtTest>

#include <cmath>

using namespace burgolan;

namespace {

// The corners the grid's lines end at within `area`, found the slow way.
std::vector<QPoint> cornersFromLines(const GridGeometry& grid, QRect area)
{
    std::vector<QPoint> corners;
    for (const QLine& line : gridLines(grid, area))
        for (const QPoint p : {line.p1(), line.p2()})
            corners.push_back(p);
    return corners;
}

} // namespace

class TestGridSnap : public QObject {
    Q_OBJECT
private slots:
    void square()
    {
        const GridGeometry grid{GridShape::Square, 40, QPoint(5, -3)};
        QCOMPARE(snappedToGrid({24, 16}, grid, SnapTarget::Corners), QPoint(5, -3));
        QCOMPARE(snappedToGrid({26, 18}, grid, SnapTarget::Corners), QPoint(45, 37));
        QCOMPARE(snappedToGrid({26, 18}, grid, SnapTarget::Centres), QPoint(25, 17));
        QCOMPARE(snappedToGrid({-50, -50}, grid, SnapTarget::Centres), QPoint(-55, -63));
    }

    // On a hexagonal grid a point snaps to the nearest corner the grid's lines end at, or to the
    // nearest hexagon's centre.
    void hexagons()
    {
        for (const int cell : {23, 40, 64}) {
            const GridGeometry grid{GridShape::Hex, cell, QPoint(7, 11)};
            const std::vector<QPoint> corners = cornersFromLines(grid, QRect(-200, -200, 700, 700));
            for (int y = 0; y < 300; y += 13)
                for (int x = 0; x < 300; x += 17) {
                    const QPointF at(x + 0.3, y + 0.6);
                    const QPoint snapped = snappedToGrid(at, grid, SnapTarget::Corners);
                    double nearest = 1e9;
                    for (const QPoint c : corners)
                        nearest = std::min(nearest, std::hypot(c.x() - at.x(), c.y() - at.y()));
                    QVERIFY(std::find(corners.begin(), corners.end(), snapped) != corners.end());
                    QCOMPARE(std::hypot(snapped.x() - at.x(), snapped.y() - at.y()), nearest);
                    // A centre lies a hexagon's inner radius or less from the point, at a centre.
                    const QPoint centre = snappedToGrid(at, grid, SnapTarget::Centres);
                    QVERIFY(std::hypot(centre.x() - at.x(), centre.y() - at.y()) <= cell / std::sqrt(3.0) + 1);
                    bool atACentre = false;
                    for (int r = -2; r < 20 && !atACentre; ++r)
                        for (int c = -2; c < 20 && !atACentre; ++c) {
                            const QPointF exact = hexCentre(grid, c, r);
                            atACentre = std::hypot(exact.x() - centre.x(), exact.y() - centre.y()) < 1;
                        }
                    QVERIFY(atACentre);
                }
        }
    }
};

QTEST_APPLESS_MAIN(TestGridSnap)
#include "test_grid_snap.moc"
