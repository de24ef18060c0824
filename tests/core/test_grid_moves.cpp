// A snapped drag puts the dragged item's anchor on the grid point nearest where the drag would
// take it; an arrow key steps a cell, or on hexagons the spacing of neighbouring centres.
#include "core/grid/grid_moves.h"

#include <QtTest>

using namespace burgolan;

Q_DECLARE_METATYPE(burgolan::GridShape)
Q_DECLARE_METATYPE(burgolan::SnapTarget)

class TestGridMoves : public QObject {
    Q_OBJECT
private slots:
    void snappedDisplacement_data()
    {
        QTest::addColumn<GridShape>("shape");
        QTest::addColumn<int>("cell");
        QTest::addColumn<SnapTarget>("target");
        QTest::addColumn<QPoint>("anchor");
        QTest::addColumn<QPoint>("dragged");
        QTest::addColumn<QPoint>("displacement");
        // Lines at x = 3 + 10k, y = 4 + 10k; centres at 8 + 10k, 9 + 10k.
        QTest::newRow("square corner") << GridShape::Square << 10 << SnapTarget::Corners << QPoint(41, 42)
                                       << QPoint(13, 6) << QPoint(12, 2);   // to (53, 44)
        QTest::newRow("square centre") << GridShape::Square << 10 << SnapTarget::Centres << QPoint(41, 42)
                                       << QPoint(13, 6) << QPoint(17, 7);   // to (58, 49)
        QTest::newRow("up and left") << GridShape::Square << 10 << SnapTarget::Corners << QPoint(41, 42)
                                     << QPoint(-30, -30) << QPoint(-28, -28); // to (13, 14)
        // Less than half a cell from the corner it lies on: it stays there.
        QTest::newRow("short drag") << GridShape::Square << 10 << SnapTarget::Corners << QPoint(23, 44)
                                    << QPoint(4, -3) << QPoint(0, 0);
        // Hexagon (1, 1) of 20-pixel cells at 0, 0 is centred at (30, 17.3), on a shifted row.
        QTest::newRow("hex centre") << GridShape::Hex << 20 << SnapTarget::Centres << QPoint(5, 5)
                                    << QPoint(24, 14) << QPoint(25, 12);
    }
    void snappedDisplacement()
    {
        QFETCH(GridShape, shape);
        QFETCH(int, cell);
        QFETCH(SnapTarget, target);
        QFETCH(QPoint, anchor);
        QFETCH(QPoint, dragged);
        QFETCH(QPoint, displacement);
        const QPoint offset = shape == GridShape::Square ? QPoint(3, 4) : QPoint();
        const GridSnap snap{GridGeometry{shape, cell, offset}, target};
        QCOMPARE(burgolan::snappedDisplacement(anchor, dragged, snap), displacement);
    }

    void arrowStep_data()
    {
        QTest::addColumn<GridShape>("shape");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QSize>("step");
        QTest::newRow("squares") << GridShape::Square << 10 << QSize(10, 10);
        QTest::newRow("small hexagons") << GridShape::Hex << 10 << QSize(10, 9);  // rows 8.66 apart
        QTest::newRow("hexagons") << GridShape::Hex << 40 << QSize(40, 35);       // 34.64
        QTest::newRow("large hexagons") << GridShape::Hex << 1024 << QSize(1024, 887); // 886.8
    }
    void arrowStep()
    {
        QFETCH(GridShape, shape);
        QFETCH(int, cell);
        QFETCH(QSize, step);
        QCOMPARE(gridArrowStep(GridGeometry{shape, cell, QPoint(7, 2)}), step);
    }
};

QTEST_APPLESS_MAIN(TestGridMoves)
#include "test_grid_moves.moc"
