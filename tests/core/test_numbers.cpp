/*
 * Checks rounding of a double to a 16-bit integer, both in the form that returns an optional and
 * in the form that throws, and the number text that keeps a place for the sign.
 */
#include "core/int16.h"
#include "core/number_text.h"

#include <QtTest>

using namespace burgolan;

class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    void toInt16_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<int>("expected");
        QTest::newRow("half down to even") << 12.5 << true << 12;
        QTest::newRow("half up to even") << 13.5 << true << 14;
        QTest::newRow("negative half") << -2.5 << true << -2;
        QTest::newRow("top") << 32767.4 << true << 32767;
        // Rounding comes before the range check: 32767.5 goes to the even 32768, one too many,
        // while 32767.4 still fits.
        QTest::newRow("rounds past top") << 32767.5 << false << 0;
        QTest::newRow("bottom") << -32768.0 << true << -32768;
        QTest::newRow("below bottom") << -32768.6 << false << 0;
        QTest::newRow("nan") << std::nan("") << false << 0;
    }
    void toInt16()
    {
        QFETCH(double, value);
        QFETCH(bool, fits);
        QFETCH(int, expected);
        const auto result = burgolan::toInt16(value);
        QCOMPARE(result.has_value(), fits);
        // When the value doesn't fit, the expected column is ignored and the throwing form is
        // tried with the same value.
        if (fits)
            QCOMPARE(int(*result), expected);
        else
            QVERIFY_THROWS_EXCEPTION(std::overflow_error, roundToInt16(value));
    }
    void signReservingForm()
    {
        QCOMPARE(signReserving(7), QStringLiteral(" 7"));
        QCOMPARE(signReserving(0), QStringLiteral(" 0"));
        QCOMPARE(signReserving(-3), QStringLiteral("-3"));
        // 40000 is beyond 16 bits, so the parameter must stay wider than that.
        QCOMPARE(signReserving(40000), QStringLiteral(" 40000"));
    }
};

QTEST_GUILESS_MAIN(TestNumbers)
#include "test_numbers.moc"
