/*
 * Checks the seeded generator, a scripted source that replays given values, and the guard that
 * swaps the shared source for the length of a scope, so that code calling sharedRandom() can be
 * given known draws.
 */
#include "core/random_source.h"

#include <QtTest>

#include <stdexcept>

using namespace burgolan;

class TestRandomSource : public QObject {
    Q_OBJECT
private slots:
    void seededRunsRepeatAndStayInRange()
    {
        SeededRandom a, b, other(12345);
        bool differs = false;
        double sum = 0, lowest = 1, highest = 0;
        const int n = 20000;
        for (int i = 0; i < n; ++i) {
            const double v = a.next();
            QCOMPARE(b.next(), v); // every run draws the same sequence
            // Once a difference is found, || no longer draws from other; a and b must stay in
            // step, one draw each per pass.
            differs = differs || other.next() != v;
            QVERIFY(v >= 0.0 && v < 1.0);
            sum += v;
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        QVERIFY(differs);
        // The mean of 20000 even draws typically strays by about 0.29 / sqrt(20000) = 0.002, so
        // 0.01 leaves ample room.
        QVERIFY(std::abs(sum / n - 0.5) < 0.01);
        QVERIFY(lowest < 0.001);
        QVERIFY(highest > 0.999);
    }

    void scriptedGivesValuesInOrderAndCounts()
    {
        ScriptedRandom r{0.25, 0.0};
        r.push(0.75);
        QCOMPARE(r.next(), 0.25);
        QCOMPARE(r.next(), 0.0);
        QCOMPARE(r.drawCount(), 2);
        QCOMPARE(r.remaining(), std::size_t(1));
        QCOMPARE(r.next(), 0.75);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, r.next());
        // Scripted values must lie in [0, 1), the range of the seeded source: 0.0 was accepted
        // above, 1.0 is not.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, r.push(1.0));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, r.push(-0.1));
    }

    void sharedSourceCanBeReplacedAndRestored()
    {
        RandomSource* builtIn = &sharedRandom();
        {
            // Declared before its guard, so the guard is destroyed first and this source outlives
            // its time as the shared one.
            ScriptedRandom scripted{0.5};
            SharedRandomOverride guard(scripted);
            QCOMPARE(&sharedRandom(), static_cast<RandomSource*>(&scripted));
            QCOMPARE(sharedRandom().next(), 0.5);
            {
                ScriptedRandom inner{0.125};
                SharedRandomOverride nested(inner);
                QCOMPARE(sharedRandom().next(), 0.125);
            }
            // The inner guard gives back the outer override, not the built-in source. The address
            // is compared because the one scripted value is used up and another next() would
            // throw.
            QCOMPARE(&sharedRandom(), static_cast<RandomSource*>(&scripted));
        }
        QCOMPARE(&sharedRandom(), builtIn);
    }
};

QTEST_GUILESS_MAIN(TestRandomSource)
#include "test_random_source.moc"
