// The town view on its own, in a bare parent: a fine wheel's parts of a notch add up to zoom
// steps, in either direction, and parts that turn back cancel; the first zoom-out that needs the
// reduced copies prepares them under a progress bar, once per town.
#include "canvas/town_canvas.h"
#include "canvas/town_view.h"
#include "support/scripted_platform.h"
#include "town/town_document.h"

#include <QApplication>
#include <QWheelEvent>
#include <QtTest>

using namespace burgolan;

class TestTownView : public QObject {
    Q_OBJECT
private slots:
    void fineWheelPartsAddUpToZoomSteps_data()
    {
        QTest::addColumn<QList<int>>("turns"); // angle deltas, 120 a notch
        QTest::addColumn<double>("zoom");
        QTest::newRow("a third of a notch") << QList<int>{40} << 1.0;
        QTest::newRow("three thirds") << QList<int>{40, 40, 40} << 1.5;
        QTest::newRow("a notch and a half, then a half") << QList<int>{180, 60} << 2.0;
        QTest::newRow("out by halves") << QList<int>{-60, -60} << 2.0 / 3;
        QTest::newRow("parts that turn back") << QList<int>{100, -100, 100} << 1.0;
    }
    void fineWheelPartsAddUpToZoomSteps()
    {
        QFETCH(QList<int>, turns);
        QFETCH(double, zoom);
        QImage town(1000, 800, QImage::Format_RGB32);
        town.fill(Qt::white);
        TownDocument document;
        document.replaceTown(town);
        QWidget window;
        TownView view(&window);
        view.showDocument(document);
        view.place({0, 0, 400, 300}, {0, 300, 400, 16}, {400, 0, 16, 300});

        for (int turn : turns) {
            const QPointF at(200, 150);
            QWheelEvent wheel(at, view.mapToGlobal(at), QPoint(), QPoint(0, turn), Qt::NoButton,
                              Qt::ControlModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(&view, &wheel);
        }
        QCOMPARE(view.PictureTown()->zoom(), zoom);
    }

    void firstZoomOutPastAQuarterShowsProgressOncePerTown()
    {
        test::ScopedScriptedPlatform scripted;
        TownDocument document;
        document.replaceTown(QImage(900, 700, QImage::Format_RGB32));
        QWidget window;
        TownView view(&window);
        view.showDocument(document);
        view.place({0, 0, 400, 300}, {0, 300, 400, 16}, {400, 0, 16, 300});

        view.zoomAt(1.0 / 3, view.middle()); // the town halved: no pyramid, no bar
        QVERIFY(scripted->progressSteps.empty());
        view.zoomAt(1.0 / 8, view.middle());
        QCOMPARE(scripted->progressSteps.size(), std::size_t(1));
        QCOMPARE(scripted->progressReports.back(), scripted->progressSteps.back()); // to the end
        QCOMPARE(scripted->progressCancellable, std::vector<bool>{false});
        view.zoomAt(1.0 / 16, view.middle()); // kept current from then on
        view.zoomAt(1.0, view.middle());
        view.zoomAt(1.0 / 4, view.middle());
        QCOMPARE(scripted->progressSteps.size(), std::size_t(1));

        document.replaceTown(QImage(500, 500, QImage::Format_RGB32)); // a new town starts at 1:1
        view.zoomAt(1.0 / 4, view.middle());
        QCOMPARE(scripted->progressSteps.size(), std::size_t(2));
    }
};

QTEST_MAIN(TestTownView)
#include "test_town_view.moc"
