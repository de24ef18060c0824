// Zoom steps, fitting a town into a view, and the view-to-town mapping at several zooms.
#include "core/view/status_text.h"
#include "core/view/zoom.h"

#include <QtTest>

using namespace burgolan;

// Runs the zoom functions and ViewMapping on tables of numbers, without an application object or a
// window. A zoom is view pixels per town pixel, so 2.0 enlarges, and a scroll is counted in view
// pixels. Every test but the last takes its rows from the function of the same name ending in
// _data, where the values in a row must follow the order of the addColumn calls. The last test
// chains the steps, scrollKeeping and the mapping.
class TestZoom : public QObject {
    Q_OBJECT
private slots:
    void stepsInAndOut_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("in");
        QTest::addColumn<double>("out");
        QTest::newRow("1:1") << 1.0 << 1.5 << 2.0 / 3;
        QTest::newRow("on a third") << 1.0 / 3 << 0.5 << 0.25;
        // A zoom off the steps moves to its neighbours instead of being scaled: 0.3 lies between
        // 1/4 and 1/3.
        QTest::newRow("between steps (a fit)") << 0.3 << 1.0 / 3 << 0.25;
        QTest::newRow("largest") << 16.0 << 16.0 << 12.0;
        QTest::newRow("smallest") << 1.0 / 64 << 1.0 / 32 << 1.0 / 64;
    }
    void stepsInAndOut()
    {
        QFETCH(double, zoom);
        QFETCH(double, in);
        QFETCH(double, out);
        // QCOMPARE allows doubles a tiny relative difference, so thirds need not match to the last
        // bit.
        QCOMPARE(zoomedIn(zoom), in);
        QCOMPARE(zoomedOut(zoom), out);
    }

    void fitsWideTallAndTinyTowns_data()
    {
        QTest::addColumn<QSize>("town");
        QTest::addColumn<QSize>("view");
        QTest::addColumn<double>("zoom");
        // The smaller ratio decides: 1000 / 4000 = 0.25 for the width against 800 / 500 = 1.6 for
        // the height.
        QTest::newRow("wide") << QSize(4000, 500) << QSize(1000, 800) << 0.25;
        QTest::newRow("tall") << QSize(300, 2400) << QSize(1000, 800) << 1.0 / 3;
        QTest::newRow("tiny: the largest step") << QSize(10, 5) << QSize(1000, 800) << 16.0;
        // 300 / 32767 is about 0.009, below 1/64, so the result is held at the smallest step and
        // the town does not fit.
        QTest::newRow("huge: the smallest step") << QSize(32767, 32767) << QSize(400, 300) << 1.0 / 64;
        QTest::newRow("exact") << QSize(800, 600) << QSize(800, 600) << 1.0;
    }
    void fitsWideTallAndTinyTowns()
    {
        QFETCH(QSize, town);
        QFETCH(QSize, view);
        QFETCH(double, zoom);
        const double fit = fitZoom(town, view);
        QCOMPARE(fit, zoom);
        // At kMinZoom the town may still be larger than the view: 32767 / 64 is about 512, more
        // than the 400 available. The 1e-9 absorbs rounding in the products.
        if (fit > kMinZoom) { // fits, and a step further in would not
            QVERIFY(town.width() * fit <= view.width() + 1e-9 && town.height() * fit <= view.height() + 1e-9);
        }
    }

    void viewPointsMapToTownPixels_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QPointF>("scroll");
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<QPoint>("pixel");
        QTest::newRow("1:1") << 1.0 << QPointF(0, 0) << QPointF(10.5, 20) << QPoint(10, 20);
        QTest::newRow("1:1 scrolled") << 1.0 << QPointF(100, 50) << QPointF(10, 20) << QPoint(110, 70);
        QTest::newRow("1/2") << 0.5 << QPointF(0, 0) << QPointF(10, 21) << QPoint(20, 42);
        QTest::newRow("4x, inside a town pixel") << 4.0 << QPointF(0, 0) << QPointF(11.9, 3.99) << QPoint(2, 0);
        // Scroll is added before dividing: (400 + 3) / 4 = 100.75 gives 100, and (8 + 3) / 4 =
        // 2.75 gives 2.
        QTest::newRow("4x scrolled") << 4.0 << QPointF(400, 8) << QPointF(3, 3) << QPoint(100, 2);
        // -1 / 2 = -0.5 must become -1. Cutting off the fraction would give 0 and count a point
        // outside the town as its first column.
        QTest::newRow("left of the town rounds down") << 2.0 << QPointF(0, 0) << QPointF(-1, -0.5) << QPoint(-1, -1);
        QTest::newRow("2/3 at the edge") << 2.0 / 3 << QPointF(0, 0) << QPointF(533.3, 399.9) << QPoint(799, 599);
    }
    void viewPointsMapToTownPixels()
    {
        QFETCH(double, zoom);
        QFETCH(QPointF, scroll);
        QFETCH(QPointF, at);
        QFETCH(QPoint, pixel);
        const ViewMapping mapping{zoom, scroll};
        QCOMPARE(mapping.townPixel(at), pixel);
        // The way back starts from townPoint, which keeps the fraction that townPixel drops.
        const QPointF back = mapping.viewPoint(mapping.townPoint(at));
        QVERIFY(qAbs(back.x() - at.x()) < 1e-9 && qAbs(back.y() - at.y()) < 1e-9);
    }

    void zoomedSizesCoverEveryTownPixel_data()
    {
        QTest::addColumn<QRect>("town");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QRect>("view");
        QTest::newRow("1:1") << QRect(0, 0, 800, 600) << 1.0 << QRect(0, 0, 800, 600);
        // If 1000 * 0.445 comes out a hair above 445, rounding up must not turn it into 446.
        QTest::newRow("an exact fit gains no pixel") << QRect(0, 0, 1000, 1000) << 0.445 << QRect(0, 0, 445, 445);
        QTest::newRow("a third of a pixel still needs one") << QRect(0, 0, 1000, 10) << 1.0 / 3
                                                            << QRect(0, 0, 334, 4);
        QTest::newRow("16x") << QRect(3, 5, 2, 1) << 16.0 << QRect(48, 80, 32, 16);
        QTest::newRow("inside one view pixel") << QRect(5, 5, 1, 1) << 0.25 << QRect(1, 1, 1, 1);
        // The left edge rounds down and the right edge up: 3 * 0.25 = 0.75 and 5 * 0.25 = 1.25
        // touch view pixels 0 and 1.
        QTest::newRow("across two view pixels") << QRect(3, 0, 2, 1) << 0.25 << QRect(0, 0, 2, 1);
    }
    void zoomedSizesCoverEveryTownPixel()
    {
        QFETCH(QRect, town);
        QFETCH(double, zoom);
        QFETCH(QRect, view);
        QCOMPARE(zoomedRect(town, zoom), view);
        // zoomedSize knows no position, so it can only agree with a rectangle that starts at the
        // origin.
        if (town.topLeft().isNull())
            QCOMPARE(zoomedSize(town.size(), zoom), view.size());
        // And back: the view rectangle shows at least the town rectangle.
        QVERIFY(townRectSeen(view, zoom).contains(town));
    }

    void zoomTexts_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QString>("text");
        QTest::newRow("1:1") << 1.0 << QStringLiteral("100%");
        QTest::newRow("largest") << 16.0 << QStringLiteral("1600%");
        QTest::newRow("a third") << 1.0 / 3 << QStringLiteral("33.3%");
        QTest::newRow("two thirds") << 2.0 / 3 << QStringLiteral("66.7%");
        QTest::newRow("smallest") << 1.0 / 64 << QStringLiteral("1.6%");
        // 12.999 rounds to 13.0 at one decimal, and the zero is left out of the text.
        QTest::newRow("a fit near a whole percent") << 0.12999 << QStringLiteral("13%");
    }
    void zoomTexts()
    {
        QFETCH(double, zoom);
        QFETCH(QString, text);
        QCOMPARE(zoomText(zoom), text);
    }

    void zoomingKeepsThePointUnderThePointer()
    {
        const ViewMapping before{1.0, QPointF(300, 200)};
        const QPointF pointer(120, 80);
        const QPointF town = before.townPoint(pointer);
        for (double zoom : {zoomedIn(1.0), zoomedOut(1.0), 16.0, 1.0 / 64}) {
            // The town point is (420, 280). At 1.5 the scroll must be 420 * 1.5 - 120 = 510
            // across. At 1/64 it is negative, 6.5625 - 120, so limiting the scroll to the town
            // here would move the point.
            const ViewMapping after{zoom, scrollKeeping(town, pointer, zoom)};
            const QPointF again = after.townPoint(pointer);
            QVERIFY(qAbs(again.x() - town.x()) < 1e-9 && qAbs(again.y() - town.y()) < 1e-9);
        }
    }
};

QTEST_APPLESS_MAIN(TestZoom)
#include "test_zoom.moc"
