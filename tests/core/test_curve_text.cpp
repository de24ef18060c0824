// Text set along a curve reads left to right on the page whichever way the curve was drawn:
// letters in order from left to right, none turned past a quarter turn either way (upside
// down), each on the curve or beside it at the asked distance, above or below as read.
#include "core/curve/curve_text.h"

#include <QtTest>

#include <cmath>

using namespace burgolan;

Q_DECLARE_METATYPE(std::vector<QPointF>)

namespace {

std::vector<QPointF> reversed(std::vector<QPointF> points)
{
    std::reverse(points.begin(), points.end());
    return points;
}

} // namespace

class TestCurveText : public QObject {
    Q_OBJECT

private slots:
    void readsLeftToRightNeverUpsideDown_data()
    {
        QTest::addColumn<std::vector<QPointF>>("points");
        QTest::addColumn<bool>("closed");
        const std::vector<QPointF> river{{0, 200}, {150, 120}, {300, 260}, {450, 180}, {600, 220}};
        const std::vector<QPointF> hairpin{{100, 100}, {400, 100}, {420, 150}, {400, 200}, {100, 200}};
        const std::vector<QPointF> climbing{{300, 500}, {310, 350}, {290, 200}, {300, 50}};
        QTest::newRow("river, drawn left to right") << river << false;
        QTest::newRow("river, drawn right to left") << reversed(river) << false;
        QTest::newRow("hairpin bend") << hairpin << false;
        QTest::newRow("hairpin, drawn back") << reversed(hairpin) << false;
        QTest::newRow("climbing the page") << climbing << false;
        QTest::newRow("closed ring") << std::vector<QPointF>{{100, 100}, {500, 100}, {500, 400}, {100, 400}} << true;
    }
    void readsLeftToRightNeverUpsideDown()
    {
        QFETCH(std::vector<QPointF>, points);
        QFETCH(bool, closed);
        const CurveLine curve(curveSpans(points, 60, closed), closed);
        const std::vector<double> advances(14, 9.0);
        for (double centre : {curve.length() * 0.2, curve.length() / 2, curve.length() * 0.8}) {
            const CurveText text = setAlongCurve(curve, advances, centre, 0);
            QCOMPARE(text.letters.size(), advances.size());
            // The line's ends, first letter to last, run left to right (or, climbing straight up
            // the page, bottom to top: turned a quarter to the left).
            const QPointF first = text.letters.front().middle;
            const QPointF last = text.letters.back().middle;
            QVERIFY2(last.x() > first.x() || (last.x() == first.x() && last.y() >= first.y()),
                     qPrintable(QStringLiteral("from %1,%2 to %3,%4").arg(first.x()).arg(first.y()).arg(last.x()).arg(last.y())));
            // Neighbouring letters sit an advance apart along the curve, on it.
            for (std::size_t k = 0; k < text.letters.size(); ++k) {
                const LetterPlace& letter = text.letters[k];
                const double along = curve.nearestAlong(letter.middle);
                QVERIFY(std::hypot(curve.pointAt(along).x() - letter.middle.x(), curve.pointAt(along).y() - letter.middle.y()) < 0.5);
                // Its turn follows the curve, one way or the other.
                const QPointF d = curve.directionAt(along);
                const double curveDegrees = std::atan2(d.y(), d.x()) * 180 / M_PI;
                double turn = std::fmod(std::abs(letter.degrees - curveDegrees), 360.0);
                turn = std::min(turn, 360 - turn);
                QVERIFY2(turn < 1 || std::abs(turn - 180) < 1, qPrintable(QString::number(turn)));
            }
            // The reading direction is the curve's own or its opposite, for all letters at once.
            for (const LetterPlace& letter : text.letters) {
                const double along = curve.nearestAlong(letter.middle);
                const QPointF d = curve.directionAt(along);
                const double curveDegrees = std::atan2(d.y(), d.x()) * 180 / M_PI;
                double turn = std::fmod(std::abs(letter.degrees - curveDegrees), 360.0);
                turn = std::min(turn, 360 - turn);
                QCOMPARE(turn > 90, text.reversed);
            }
        }
    }

    // A straight line of text on a level curve: upright, letters an advance apart, and beside
    // it at the asked distance above or below.
    void setsBesideTheCurve()
    {
        for (const bool drawnBack : {false, true}) {
            std::vector<QPointF> points{{0, 100}, {400, 100}};
            if (drawnBack)
                points = reversed(points);
            const CurveLine curve(curveSpans(points, 0, false));
            const CurveText above = setAlongCurve(curve, {10, 10, 10}, 200, 12);
            QCOMPARE(above.reversed, drawnBack);
            for (std::size_t k = 0; k < 3; ++k) {
                QCOMPARE(above.letters[k].middle, QPointF(190 + 10.0 * k, 88));
                QVERIFY(std::abs(std::remainder(above.letters[k].degrees, 360.0)) < 1e-9);
            }
            QCOMPARE(setAlongCurve(curve, {10, 10, 10}, 200, -12).letters[1].middle, QPointF(200, 112));
        }
    }

    // Past an open curve's end the line goes straight on; round a closed one it goes on round.
    void runsPastTheEnds()
    {
        const CurveLine open(curveSpans({{0, 0}, {100, 0}}, 0, false));
        QCOMPARE(open.pointAt(130), QPointF(130, 0));
        QCOMPARE(open.pointAt(-20), QPointF(-20, 0));
        const CurveLine ring(curveSpans({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 0, true), true);
        QCOMPARE(ring.length(), 400.0);
        QCOMPARE(ring.pointAt(450), QPointF(50, 0));
        QCOMPARE(ring.pointAt(-50), QPointF(0, 50));
    }
};

QTEST_APPLESS_MAIN(TestCurveText)
#include "test_curve_text.moc"
