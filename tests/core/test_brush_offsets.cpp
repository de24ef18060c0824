#include "core/brush_offsets.h"

#include <QtTest>

#include <cmath>

using namespace burgolan;

class TestBrushOffsets : public QObject {
    Q_OBJECT
private slots:
    void drawsInOrder_data()
    {
        QTest::addColumn<int>("brush");
        QTest::addColumn<double>("r1");
        QTest::addColumn<double>("r2");
        QTest::addColumn<double>("r3");
        QTest::addColumn<double>("r4");
        QTest::addColumn<QPoint>("expected");
        const double top = std::nextafter(1.0, 0.0);
        // brush 30: h = 15
        QTest::newRow("r1 x size, r3 x sign") << 30 << 0.0 << top << 0.0 << top << QPoint(-1, 15);
        QTest::newRow("r2 y size, r4 y sign") << 30 << top << 0.0 << top << 0.0 << QPoint(15, -1);
        QTest::newRow("sign: 0.49 negates") << 30 << 0.5 << 0.5 << 0.49 << 0.49 << QPoint(-8, -8);
        QTest::newRow("sign: 0.495 still 50") << 30 << 0.5 << 0.5 << 0.495 << 0.5 << QPoint(-8, 8);
        QTest::newRow("sign: just below 0.5 negates")
            << 30 << 0.5 << 0.5 << std::nextafter(0.5, 0.0) << 0.5 << QPoint(-8, 8);
        QTest::newRow("sign: 0.5 is 51") << 30 << 0.5 << 0.5 << 0.5 << 0.5 << QPoint(8, 8);
        QTest::newRow("brush 31 as 30") << 31 << top << top << top << top << QPoint(15, 15);
        QTest::newRow("brush 4: h 2") << 4 << top << 0.49 << 0.9 << 0.9 << QPoint(2, 1);
        QTest::newRow("brush 1: h 0") << 1 << top << top << 0.0 << 0.9 << QPoint(-1, 1);
        QTest::newRow("brush 0: h 0") << 0 << top << 0.0 << 0.9 << 0.0 << QPoint(1, -1);
    }
    void drawsInOrder()
    {
        QFETCH(int, brush);
        QFETCH(double, r1);
        QFETCH(double, r2);
        QFETCH(double, r3);
        QFETCH(double, r4);
        ScriptedRandom random{r1, r2, r3, r4, 0.0};
        QTEST(roughEdgeOffset(brush, random), "expected");
        QCOMPARE(random.drawCount(), 4);
    }

    void rangeNeverZero_data()
    {
        QTest::addColumn<int>("brush");
        QTest::addColumn<int>("maxAbs");
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("3") << 3 << 1;
        QTest::newRow("4") << 4 << 2;
        QTest::newRow("30") << 30 << 15;
    }
    void rangeNeverZero()
    {
        QFETCH(int, brush);
        QFETCH(int, maxAbs);
        SeededRandom random;
        int seenMax = 0;
        bool negative = false, positive = false;
        for (int i = 0; i < 3000; ++i) {
            const QPoint o = roughEdgeOffset(brush, random);
            for (int d : {o.x(), o.y()}) {
                QVERIFY(d != 0);
                QVERIFY(std::abs(d) <= maxAbs);
                seenMax = std::max(seenMax, std::abs(d));
                (d < 0 ? negative : positive) = true;
            }
        }
        QCOMPARE(seenMax, maxAbs);
        QVERIFY(negative && positive);
    }

    void smoothEdgesDrawNothing()
    {
        ScriptedRandom none;
        QCOMPARE(dragDabOffset(false, 30, none), QPoint(0, 0));
        QCOMPARE(none.drawCount(), 0);
        ScriptedRandom four{0.0, 0.0, 0.9, 0.9};
        QCOMPARE(dragDabOffset(true, 30, four), QPoint(1, 1));
        QCOMPARE(four.drawCount(), 4);
    }
};

QTEST_GUILESS_MAIN(TestBrushOffsets)
#include "test_brush_offsets.moc"
