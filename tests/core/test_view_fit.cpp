#include "core/view/view_fit.h"

#include <QtTest>

using namespace burgolan;

class TestViewFit : public QObject {
    Q_OBJECT
private slots:
    void designLayout()
    {
        // The design client area 673 x 458 with a 16-pixel frame across.
        const MainLayout l = mainLayout(673, 458, 689, 1000);
        QCOMPARE(l.scrollListHeight, 458);
        QCOMPARE(l.scrollListMaximum, 1000 - 458);
        QCOMPARE(l.panelWidth, 689);
        QCOMPARE(l.townView, QRect(212, 0, 445, 442));
        QCOMPARE(l.townHScroll, QRect(212, 442, 445, 16));
        QCOMPARE(l.townVScroll, QRect(657, 0, 16, 442));
    }

    void layoutFollowsClientSize()
    {
        const MainLayout l = mainLayout(1000, 700, 1016, 300);
        QCOMPARE(l.townView, QRect(212, 0, 1000 - 228, 700 - 16));
        QCOMPARE(l.townHScroll, QRect(212, 684, 772, 16));
        QCOMPARE(l.townVScroll, QRect(984, 0, 16, 684));
        QCOMPARE(l.scrollListMaximum, 0); // a short palette cannot be scrolled off the top
    }

    void minimumWindow()
    {
        QCOMPARE(kMinWindowWidth, 305);
        QCOMPARE(kMinWindowHeight, 174);
        QCOMPARE(atLeastMinimumWindow(QSize(100, 100)), QSize(305, 174));
        QCOMPARE(atLeastMinimumWindow(QSize(200, 700)), QSize(305, 700));
        QCOMPARE(atLeastMinimumWindow(QSize(900, 150)), QSize(900, 174));
        QCOMPARE(atLeastMinimumWindow(QSize(800, 600)), QSize(800, 600));
    }

    void fitTownView_data()
    {
        QTest::addColumn<QSize>("town");
        QTest::addColumn<QSize>("view");
        QTest::addColumn<bool>("vShown");
        QTest::addColumn<int>("vMax");
        QTest::addColumn<bool>("hShown");
        QTest::addColumn<int>("hMax");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        QTest::newRow("default town, design view")
            << QSize(800, 600) << QSize(445, 442) << true << 158 << true << 355 << 0.0 << 0.0;
        QTest::newRow("taller only") << QSize(300, 1000) << QSize(600, 500)
                                     << true << 500 << false << 0 << 150.0 << 0.0;
        QTest::newRow("wider only") << QSize(1000, 300) << QSize(600, 500)
                                    << false << 0 << true << 400 << 0.0 << 0.0;
        QTest::newRow("fits") << QSize(400, 300) << QSize(600, 500)
                              << false << 0 << false << 0 << 100.0 << 100.0;
        QTest::newRow("odd difference") << QSize(401, 299) << QSize(600, 500)
                                        << false << 0 << false << 0 << 99.5 << 100.5;
        QTest::newRow("exactly the view") << QSize(600, 500) << QSize(600, 500)
                                          << false << 0 << false << 0 << 0.0 << 0.0;
        QTest::newRow("one pixel wider") << QSize(601, 500) << QSize(600, 500)
                                         << false << 0 << true << 1 << 0.0 << 0.0;
        QTest::newRow("one pixel taller") << QSize(600, 501) << QSize(600, 500)
                                          << true << 1 << false << 0 << 0.0 << 0.0;
    }
    void fitTownView()
    {
        QFETCH(QSize, town);
        QFETCH(QSize, view);
        const TownFit fit = fit_town_view(town.width(), town.height(), town.width(), town.height(),
                                          view.width(), view.height());
        QTEST(fit.vShown, "vShown");
        QTEST(fit.vMax, "vMax");
        QTEST(fit.hShown, "hShown");
        QTEST(fit.hMax, "hMax");
        QTEST(fit.canvasLeft, "left");
        QTEST(fit.canvasTop, "top");
    }

    void testsUseTownSizeRangesUseCanvas()
    {
        // The town size decides whether a bar shows; its range comes from the canvas.
        const TownFit fit = fit_town_view(700, 600, 900, 800, 600, 500);
        QVERIFY(fit.vShown && fit.hShown);
        QCOMPARE(fit.vMax, 300);
        QCOMPARE(fit.hMax, 300);
    }
};

QTEST_GUILESS_MAIN(TestViewFit)
#include "test_view_fit.moc"
