/*
 * Checks the placement arithmetic with fixed numbers: where a picture's top-left corner lands for
 * an anchor, when a scattered building is far enough from the last stamp, and which gaps and list
 * entry the random draws give. Most slots read rows from a matching _data slot, while the scripted
 * random source lets a test fix each draw and count how many were taken. The small functions are
 * tested first, then scatterStep, which combines spacing, gaps and index, so the order of its
 * draws matters: x gap, y gap, then index.
 */
#include "core/placement.h"

#include <QtTest>

#include <cmath>

using namespace burgolan;

namespace {
// The largest double below 1, the top of a draw's range. Adding 1 to it in double arithmetic
// rounds to exactly 2, so truncating after that sum would give an index one too high; the rows
// using this value catch that.
const double kAlmostOne = std::nextafter(1.0, 0.0);
}

class TestPlacement : public QObject {
    Q_OBJECT
private slots:
    // The expected corner is the point less the picture's width for right anchors and its height
    // for bottom ones, then each axis is held at 0 or above.
    void anchoredTopLeft_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<QPoint>("expected");
        const double x = 100, y = 80; // image 30 x 20
        QTest::newRow("1 top-left") << x << y << 1 << QPoint(100, 80);
        QTest::newRow("2 top-right") << x << y << 2 << QPoint(70, 80);
        QTest::newRow("3 bottom-right") << x << y << 3 << QPoint(70, 60);
        QTest::newRow("4 bottom-left") << x << y << 4 << QPoint(100, 60);
        QTest::newRow("0 acts as 1") << x << y << 0 << QPoint(100, 80);
        QTest::newRow("7 acts as 1") << x << y << 7 << QPoint(100, 80);
        // 10 - 30 = -20 becomes 0, while 50 - 20 = 30 stays: one axis hitting the edge must not
        // move the other.
        QTest::newRow("left edge clamps x only") << 10.0 << 50.0 << 3 << QPoint(0, 30);
        QTest::newRow("top edge clamps y only") << 50.0 << 5.0 << 3 << QPoint(20, 0);
        QTest::newRow("off both edges") << -40.0 << -3.0 << 1 << QPoint(0, 0);
        QTest::newRow("no clamp right or bottom") << 5000.0 << 4000.0 << 1 << QPoint(5000, 4000);
        // Ties go to the even neighbour, so 10.5 falls to 10 but 11.5 rises to 12; rounding half
        // up would give 11 for the first.
        QTest::newRow("halves to even") << 10.5 << 11.5 << 1 << QPoint(10, 12);
        QTest::newRow("half after anchor") << 40.5 << 40.5 << 3 << QPoint(10, 20);
    }
    void anchoredTopLeft()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, anchor);
        // The namespace is spelled out because this slot has the same name and would hide the
        // function.
        QTEST(burgolan::anchoredTopLeft(x, y, AnchorMode(anchor), QSize(30, 20)), "expected");
    }

    void anchorCycle()
    {
        AnchorMode a = AnchorTopLeft;
        QList<int> seen;
        for (int i = 0; i < 4; ++i)
            seen << (a = nextAnchorMode(a));
        QCOMPARE(seen, (QList<int>{2, 3, 4, 1}));
        // A value outside 1 to 4 restarts the cycle at top-left.
        QCOMPARE(nextAnchorMode(AnchorMode(9)), AnchorTopLeft);
    }

    // A stamp is placed when either axis passes its limit strictly. Rightwards that is x > last +
    // width + gap - 2, so 100 + 20 + 0 - 2 = 118 is refused and 118.25 accepted; leftwards and
    // vertically the rule is mirrored.
    void spacing_data()
    {
        // Last stamp at (100, 200), building 20 x 10.
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("gx");
        QTest::addColumn<int>("gy");
        QTest::addColumn<bool>("place");
        QTest::newRow("no gap: 118 too close") << 118.0 << 200.0 << 0 << 0 << false;
        QTest::newRow("no gap: 119 places (shares a column)") << 119.0 << 200.0 << 0 << 0 << true;
        QTest::newRow("just past 118 places") << 118.25 << 200.0 << 0 << 0 << true;
        QTest::newRow("gap 1: 119 too close") << 119.0 << 200.0 << 1 << 0 << false;
        QTest::newRow("gap 1: 120 places") << 120.0 << 200.0 << 1 << 0 << true;
        QTest::newRow("gap 4: 122 too close") << 122.0 << 200.0 << 4 << 0 << false;
        QTest::newRow("gap 4: 123 places") << 123.0 << 200.0 << 4 << 0 << true;
        QTest::newRow("leftwards 82 too close") << 82.0 << 200.0 << 0 << 0 << false;
        QTest::newRow("leftwards 81 places") << 81.0 << 200.0 << 0 << 0 << true;
        QTest::newRow("down uses height 208") << 100.0 << 208.0 << 0 << 0 << false;
        QTest::newRow("down uses height 209") << 100.0 << 209.0 << 0 << 0 << true;
        QTest::newRow("up with gap 2: 189") << 100.0 << 189.0 << 0 << 2 << true;
        QTest::newRow("up with gap 2: 190") << 100.0 << 190.0 << 0 << 2 << false;
        QTest::newRow("x gap does not widen y") << 100.0 << 209.0 << 4 << 0 << true;
        // x = 110 is well inside the width, but y = 209 passes 200 + 10 - 2 = 208, and one axis is
        // enough.
        QTest::newRow("diagonal, vertical alone") << 110.0 << 209.0 << 0 << 0 << true;
        QTest::newRow("diagonal, neither") << 117.0 << 207.0 << 0 << 0 << false;
    }
    void spacing()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, gx);
        QFETCH(int, gy);
        QTEST(scatterShouldPlace(x, y, 100, 200, QSize(20, 10), gx, gy), "place");
    }

    // Each draw maps to a gap of 1 to 4 in equal quarters: 0.74 * 4 = 2.96, whose whole part 2
    // plus 1 gives 3.
    void gaps_data()
    {
        QTest::addColumn<double>("r1");
        QTest::addColumn<double>("r2");
        QTest::addColumn<int>("gx");
        QTest::addColumn<int>("gy");
        QTest::newRow("lowest") << 0.0 << 0.0 << 1 << 1;
        QTest::newRow("highest") << kAlmostOne << kAlmostOne << 4 << 4;
        QTest::newRow("r1 is x, r2 is y") << 0.25 << 0.74 << 2 << 3;
        QTest::newRow("just below a step") << 0.2499 << 0.5 << 1 << 3;
    }
    void gaps()
    {
        QFETCH(double, r1);
        QFETCH(double, r2);
        // The third value is left over on purpose: the count of 2 then shows that only the two
        // gaps were drawn.
        ScriptedRandom random{r1, r2, 0.5};
        const ScatterGaps g = drawGaps(false, random);
        QTEST(g.gx, "gx");
        QTEST(g.gy, "gy");
        QCOMPARE(random.drawCount(), 2);
    }

    void noGapDrawsNothing()
    {
        ScriptedRandom random;
        const ScatterGaps g = drawGaps(true, random);
        QCOMPARE(g.gx, 0);
        QCOMPARE(g.gy, 0);
        QCOMPARE(random.drawCount(), 0);
    }

    // The last index L gives 1 to L, so entry 0 is not picked at random: 5 * 0.2 = 1 gives 2, and
    // 5 * 0.1999 = 0.9995 gives 1.
    void buildingIndex_data()
    {
        QTest::addColumn<int>("last");
        QTest::addColumn<double>("r");
        QTest::addColumn<int>("expected");
        QTest::newRow("r 0 gives 1, never 0") << 5 << 0.0 << 1;
        QTest::newRow("r near 1 gives L") << 5 << kAlmostOne << 5;
        QTest::newRow("0.2 of 5 gives 2") << 5 << 0.2 << 2;
        QTest::newRow("just below 0.2 gives 1") << 5 << 0.1999 << 1;
        QTest::newRow("two entries") << 1 << kAlmostOne << 1;
        QTest::newRow("largest list, r near 1") << 32767 << kAlmostOne << 32767;
        QTest::newRow("largest list, r 0") << 32767 << 0.0 << 1;
    }
    void buildingIndex()
    {
        QFETCH(int, last);
        QFETCH(double, r);
        ScriptedRandom random{r};
        QTEST(randomBuildingIndex(last, random).value(), "expected");
        QCOMPARE(random.drawCount(), 1);
    }

    void buildingIndexCoversOneToL()
    {
        SeededRandom random;
        QList<int> counts(6, 0);
        for (int i = 0; i < 6000; ++i) {
            const int index = randomBuildingIndex(4, random).value();
            // Checked before counting, so a bad index cannot reach outside the list.
            QVERIFY2(index >= 1 && index <= 4, qPrintable(QString::number(index)));
            ++counts[index];
        }
        // With 6000 draws the standard deviation is about 34, so 1300 lies some six deviations
        // below the mean and chance hardly fails it.
        for (int index = 1; index <= 4; ++index)
            QVERIFY(counts[index] > 1300); // about 1500 each
    }

    void fewerThanTwoEntriesDrawNothing()
    {
        ScriptedRandom random;
        // A last index of 0 yields entry 0, and -1 yields no index, both without using up a draw.
        QCOMPARE(randomBuildingIndex(0, random), std::optional<int>(0));
        QCOMPARE(randomBuildingIndex(-1, random), std::optional<int>());
        QCOMPARE(random.drawCount(), 0);
    }

    void scatterStepDrawOrder()
    {
        // Last stamp (100, 100), building 20 x 10, 6 entries (L = 5).
        ScriptedRandom random{kAlmostOne, 0.0, kAlmostOne, 0.0, 0.5};
        // gx 4, gy 1: x must pass 100 + 24 - 2 = 122.
        ScatterStep step = scatterStep(122.0, 100.0, {100, 100}, {20, 10}, false, 5, random);
        QVERIFY(!step.place);
        QCOMPARE(random.drawCount(), 2); // gaps drawn even when nothing is placed
        // The second step draws fresh gaps, again 4 and 1, before the index takes 0.5.
        step = scatterStep(122.5, 100.0, {100, 100}, {20, 10}, false, 5, random);
        QVERIFY(step.place);
        QCOMPARE(step.newLast, QPoint(122, 100)); // halves to even
        QCOMPARE(step.index, std::optional<int>(3)); // Int(5 * 0.5 + 1)
        QCOMPARE(random.drawCount(), 5);
    }

    // Without gaps the limit is 100 + 20 - 2 = 118, and the single scripted value goes to the
    // index, not to a gap.
    void scatterStepNoGap()
    {
        ScriptedRandom random{0.0};
        ScatterStep step = scatterStep(118.0, 100.0, {100, 100}, {20, 10}, true, 5, random);
        QVERIFY(!step.place);
        QCOMPARE(random.drawCount(), 0);
        step = scatterStep(119.0, 100.0, {100, 100}, {20, 10}, true, 5, random);
        QVERIFY(step.place);
        QCOMPARE(step.index, std::optional<int>(1));
        QCOMPARE(random.drawCount(), 1);
    }

    // The new last position is clamped to the signed 16-bit range; wrapping would turn 40000 into
    // -25536.
    void scatterStepFarOutsideKeeps16Bits()
    {
        ScriptedRandom random{0.0};
        const ScatterStep step =
            scatterStep(40000.0, -50000.0, {32700, 0}, {20, 10}, true, 3, random);
        QVERIFY(step.place);
        QCOMPARE(step.newLast, QPoint(32767, -32768));
    }
};

// The guiless main starts no GUI application, so the tests run without a display.
QTEST_GUILESS_MAIN(TestPlacement)
#include "test_placement.moc"
