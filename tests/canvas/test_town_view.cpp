// The town view on its own, in a bare parent: a fine wheel's parts of a notch add up to zoom
// steps, in either direction, and parts that turn back cancel.
#include "canvas/town_canvas.h"
#include "canvas/town_view.h"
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
};

QTEST_MAIN(TestTownView)
#include "test_town_view.moc"
