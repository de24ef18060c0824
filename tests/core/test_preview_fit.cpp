/*
 * Checks the arithmetic that fits a whole canvas into a preview 333 pixels long on its longer
 * side, and that turns a click on the preview back into scroll positions of the full view. Qt Test
 * runs the _data slot of the same name before each test and then the test once per row. The
 * functions take plain numbers and sizes, so no window is needed.
 */
#include "core/view/preview_fit.h"

#include <QtTest>

using namespace burgolan;

class TestPreviewFit : public QObject {
    Q_OBJECT
private slots:
    // The longer side becomes 333 and the shorter keeps the proportion, rounded to nearest with
    // halves going to the even number: 333 / 2 = 166.5 gives 166, 333 / 6 = 55.5 gives 56. A side
    // that would round to 0, such as 333 / 32767, is held at 1.
    void layout_data()
    {
        QTest::addColumn<QSize>("canvas");
        QTest::addColumn<QSize>("picture");
        QTest::newRow("wide 800 x 600: 249.75 -> 250") << QSize(800, 600) << QSize(333, 250);
        QTest::newRow("upright 600 x 800") << QSize(600, 800) << QSize(250, 333);
        QTest::newRow("square") << QSize(500, 500) << QSize(333, 333);
        QTest::newRow("166.5 halves to 166") << QSize(2, 1) << QSize(333, 166);
        QTest::newRow("55.5 halves to 56") << QSize(6, 1) << QSize(333, 56);
        QTest::newRow("upright halves") << QSize(1, 2) << QSize(166, 333);
        QTest::newRow("thin wide keeps 1 pixel") << QSize(32767, 1) << QSize(333, 1);
        QTest::newRow("thin tall keeps 1 pixel") << QSize(1, 32767) << QSize(1, 333);
        QTest::newRow("empty canvas as 1 x 1") << QSize(0, 0) << QSize(333, 333);
    }
    void layout()
    {
        QFETCH(QSize, canvas);
        QFETCH(QSize, picture);
        const PreviewLayout l = previewLayout(canvas);
        // The picture's corner stays at (9, 11) whatever its size. A 333 x 250 picture has a 351 x
        // 268 client area, which leaves 9 pixels to its right and 7 below.
        QCOMPARE(l.picture, QRect(QPoint(9, 11), picture));
        QCOMPARE(l.client, picture + QSize(18, 18));
    }

    // One positive coordinate is enough for a choice, so (7, -1) counts; with both at zero or less
    // there is none.
    void choice_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("made");
        QTest::newRow("very top-left pixel") << 0 << 0 << false;
        QTest::newRow("both negative") << -2 << -3 << false;
        QTest::newRow("top edge") << 5 << 0 << true;
        QTest::newRow("left edge") << 0 << 5 << true;
        QTest::newRow("one negative") << 7 << -1 << true;
    }
    void choice()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QTEST(previewChoiceMade(x, y), "made");
    }

    // Click times canvas / picture, less half the view, is rounded and then held between 0 and the
    // scroll maximum, each axis on its own.
    void scroll_data()
    {
        QTest::addColumn<QPointF>("click");
        QTest::addColumn<QSize>("canvas");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("view");
        QTest::addColumn<int>("hMax");
        QTest::addColumn<int>("vMax");
        QTest::addColumn<QPoint>("expected");
        const QSize town(800, 600), pic(333, 250), view(400, 300);
        // 800 / 333 * 166 - 200 = 198.8; 600 / 250 * 125 - 150 = 150.
        QTest::newRow("centre") << QPointF(166, 125) << town << pic << view << 400 << 300
                                << QPoint(199, 150);
        QTest::newRow("near top-left clamps to 0") << QPointF(5, 5) << town << pic << view << 400
                                                   << 300 << QPoint(0, 0);
        QTest::newRow("bottom-right clamps to maxima")
            << QPointF(332, 249) << town << pic << view << 400 << 300 << QPoint(400, 300);
        // Across, about 24 - 200 is below 0; down, 2.4 * 200 - 150 = 330 is over the maximum of
        // 300.
        QTest::newRow("left clamp only") << QPointF(10, 200) << town << pic << view << 400 << 300
                                         << QPoint(0, 300);
        QTest::newRow("town fits view") << QPointF(300, 200) << QSize(300, 200) << QSize(333, 222)
                                        << view << 0 << 0 << QPoint(0, 0);
        // 2 * 150 - 199.5 = 100.5 -> 100; 2 * 100 - 99.5 = 100.5 -> 100 too, not 101.
        QTest::newRow("halves to even") << QPointF(150, 100) << QSize(800, 800) << QSize(400, 400)
                                        << QSize(399, 199) << 1000 << 1000 << QPoint(100, 100);
        // Across, 301 - 200.5 = 100.5 goes down to 100; down, 200 - 100.5 = 99.5 goes up to 100.
        // Halving the view width in whole numbers would give 101 across.
        QTest::newRow("halves to even, odd below") << QPointF(150.5, 100) << QSize(800, 800)
                                                   << QSize(400, 400) << QSize(401, 201) << 1000
                                                   << 1000 << QPoint(100, 100);
    }
    void scroll()
    {
        QFETCH(QPointF, click);
        QFETCH(QSize, canvas);
        QFETCH(QSize, picture);
        QFETCH(QSize, view);
        QFETCH(int, hMax);
        QFETCH(int, vMax);
        QTEST(previewScroll(click.x(), click.y(), canvas, picture, view, hMax, vMax), "expected");
    }
};

QTEST_GUILESS_MAIN(TestPreviewFit)
#include "test_preview_fit.moc"
