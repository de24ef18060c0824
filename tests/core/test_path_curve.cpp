// The curve a path draws: through every point, never farther from the straight line between two
// neighbouring points than smoothness / 100 x their distance / 3 (and the flattening's
// tolerance), and never looping where points lie close together.
#include "core/curve/path_curve.h"

#include <QtTest>

#include <cmath>

using namespace burgolan;

Q_DECLARE_METATYPE(std::vector<QPointF>)

namespace {

double span(QPointF a, QPointF b)
{
    return std::hypot(b.x() - a.x(), b.y() - a.y());
}

} // namespace

class TestPathCurve : public QObject {
    Q_OBJECT

private slots:
    void staysNearItsPoints_data()
    {
        QTest::addColumn<std::vector<QPointF>>("points");
        QTest::addColumn<bool>("closed");
        using P = std::vector<QPointF>;
        const P zigzag{{0, 0}, {100, 0}, {0, 10}, {100, 20}, {0, 30}};
        const P uneven{{0, 0}, {1, 0.5}, {200, 40}, {201, 41}, {400, 0}};
        const P doubled{{0, 0}, {50, 50}, {50, 50}, {100, 0}, {100, 0}};
        const P square{{0, 0}, {60, 0}, {60, 60}, {0, 60}};
        for (int smoothness : {0, 1, 35, 50, 99, 100}) {
            const QByteArray s = QByteArray::number(smoothness);
            QTest::newRow("two points, " + s) << P{{3, 4}, {90.5, -20}} << false;
            QTest::newRow("straight, " + s) << P{{0, 0}, {10, 10}, {20, 20}, {30, 30}} << false;
            QTest::newRow("sharp turns, " + s) << zigzag << false;
            QTest::newRow("close and far points, " + s) << uneven << false;
            QTest::newRow("coincident points, " + s) << doubled << false;
            QTest::newRow("closed, " + s) << square << true;
            QTest::newRow("closed sharp turns, " + s) << zigzag << true;
        }
    }
    void staysNearItsPoints()
    {
        QFETCH(std::vector<QPointF>, points);
        QFETCH(bool, closed);
        const int smoothness = QString::fromLatin1(QTest::currentDataTag()).section(", ", -1).toInt();

        const std::vector<CurveSpan> spans = curveSpans(points, smoothness, closed);
        QCOMPARE(spans.size(), closed ? points.size() : points.size() - 1);
        double along = 0;
        for (std::size_t k = 0; k < spans.size(); ++k) {
            const QPointF a = points[k];
            const QPointF b = points[(k + 1) % points.size()];
            // Through the points exactly, one span after the other.
            QCOMPARE(spans[k].line.front(), a);
            QCOMPARE(spans[k].line.back(), b);
            QCOMPARE(spans[k].startLength, along);
            along += spans[k].length;
            const double bound = smoothness / 100.0 * span(a, b) / 3 + kCurveTolerance + 1e-9;
            for (const QPointF& p : spans[k].line)
                QVERIFY2(distanceToSegment(p, a, b) <= bound,
                         qPrintable(QStringLiteral("span %1 strays %2 from its chord, more than %3")
                                        .arg(k).arg(distanceToSegment(p, a, b)).arg(bound)));
            if (smoothness == 0)
                QCOMPARE(spans[k].line.size(), std::size_t(2));
        }
    }

    // A round curve through evenly spaced points on a circle follows the circle closely.
    void roundsThroughACircle()
    {
        std::vector<QPointF> points;
        for (int k = 0; k < 12; ++k)
            points.emplace_back(100 + 80 * std::cos(k * M_PI / 6), 100 + 80 * std::sin(k * M_PI / 6));
        for (const CurveSpan& span : curveSpans(points, 100, true))
            for (const QPointF& p : span.line)
                QVERIFY(std::abs(std::hypot(p.x() - 100, p.y() - 100) - 80) < 0.8);
    }

    void fewerThanTwoPointsMakeNoSpan()
    {
        QVERIFY(curveSpans({}, 50, false).empty());
        QVERIFY(curveSpans({{1, 1}}, 50, true).empty());
    }

    void findsTheNearestPointOnTheCurve()
    {
        const std::vector<CurveSpan> spans = curveSpans({{0, 0}, {100, 0}, {100, 100}}, 0, false);
        const NearestOnCurve near = nearestOnCurve(spans, QPointF(104, 30));
        QCOMPARE(near.span, std::size_t(1));
        QCOMPARE(near.at, QPointF(100, 30));
        QCOMPARE(near.distance, 4.0);
        QVERIFY(nearestOnCurve({}, QPointF()).distance < 0);
    }
};

QTEST_APPLESS_MAIN(TestPathCurve)
#include "test_path_curve.moc"
