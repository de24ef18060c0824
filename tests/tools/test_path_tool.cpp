// The Path tool: clicks place points, Enter or a double-click ends the path as one undo step, a
// click near the first point (in screen pixels, at any zoom) closes it; Backspace, Escape and
// another tool take points back or drop the path. While it is drawn the overlay shows it, and a
// pointer's move repaints only the spans it changes.
#include "path_fixture.h"

#include "canvas/town_canvas.h"
#include "town/town_document.h"

#include <QtTest>

using namespace burgolan;
using namespace burgolan::test;

namespace {

// Records the town rectangles the overlay repaints, and repaints them still.
struct RepaintLog {
    CanvasOverlay& overlay;
    std::function<void(const QRect&)> previous;
    std::vector<QRect> rects;
    explicit RepaintLog(CanvasOverlay& o)
        : overlay(o)
        , previous(o.onChanged)
    {
        overlay.onChanged = [this](const QRect& rect) {
            rects.push_back(rect);
            if (previous)
                previous(rect);
        };
    }
    ~RepaintLog() { overlay.onChanged = previous; }
};

} // namespace

class TestPathTool : public QObject {
    Q_OBJECT

private slots:
    void init() { programSettings()->clear(); }

    void itIsAToolOfItsOwn()
    {
        PathFixture f;
        QVERIFY(f.window.menus().mPath->isChecked());
        QCOMPARE(f.window.tools().current(), static_cast<Tool*>(&f.tool));
        QCOMPARE(f.window.PictureTown()->mousePointer(), int(kPathPointer));
        QCOMPARE(f.window.menus().mPath->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
    }

    // Three clicks and Enter: an open path through the points, in the tool's look, as one step
    // that Undo takes back whole.
    void clicksAndEnterDrawAnOpenPath()
    {
        PathFixture f;
        f.click({50, 100});
        f.click({150, 100});
        f.click({250, 200});
        QVERIFY(f.paths().empty());
        QCOMPARE(f.at(100, 100), QColor(Qt::white)); // the preview is not in the town
        f.key(Qt::Key_Return);
        QCOMPARE(f.paths().size(), std::size_t(1));
        const PathItem& path = *f.paths().front();
        QCOMPARE(path.points, (std::vector<QPointF>{{50, 100}, {150, 100}, {250, 200}}));
        QVERIFY(!path.closed);
        QCOMPARE(path.style, plainLook().style);
        QCOMPARE(path.smoothness, 0);
        QCOMPARE(f.at(100, 100), kPathRed);
        QCOMPARE(f.at(100, 104), kPathRed);
        QCOMPARE(f.at(100, 108), QColor(Qt::white));
        QCOMPARE(f.at(200, 150), kPathRed);
        QCOMPARE(f.window.document().undoText(), QStringLiteral("Path"));
        QVERIFY(!f.tool.drawing());
        QVERIFY(!f.window.PictureTown()->overlay().path());

        f.window.document().undo();
        QVERIFY(f.paths().empty());
        QCOMPARE(f.at(100, 100), QColor(Qt::white));
        QVERIFY(!f.window.document().canUndo());
    }

    // One point is no path: Enter leaves it being drawn.
    void enterNeedsTwoPoints()
    {
        PathFixture f;
        f.click({50, 100});
        f.key(Qt::Key_Enter);
        QVERIFY(f.paths().empty());
        QVERIFY(f.tool.drawing());
        f.click({90, 100});
        f.key(Qt::Key_Enter);
        QCOMPARE(f.paths().size(), std::size_t(1));
    }

    // The closing distance is screen pixels: 6 of them are 6 town pixels at 1:1 but one and a
    // half at 4:1, and twelve at 1:2.
    void clickNearTheFirstPointCloses_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QPointF>("offset"); // from the first point, in screen pixels
        QTest::addColumn<bool>("closes");
        QTest::newRow("1:1, 5 px away") << 1.0 << QPointF(4, 3) << true;
        QTest::newRow("1:1, 7 px away") << 1.0 << QPointF(5, 5) << false;
        QTest::newRow("4:1, 5 px away") << 4.0 << QPointF(3, 4) << true;
        QTest::newRow("4:1, 7 px away") << 4.0 << QPointF(5, 5) << false;
        QTest::newRow("1:2, 5 px away") << 0.5 << QPointF(-4, 3) << true;
        QTest::newRow("1:2, 7 px away") << 0.5 << QPointF(-5, -5) << false;
    }
    void clickNearTheFirstPointCloses()
    {
        QFETCH(double, zoom);
        QFETCH(QPointF, offset);
        QFETCH(bool, closes);
        PathFixture f;
        f.window.PictureTown()->setZoom(zoom);
        const std::vector<QPointF> corners{{100, 100}, {300, 100}, {300, 300}};
        for (const QPointF& corner : corners)
            f.click(corner * zoom);
        f.click(corners.front() * zoom + offset);
        if (!closes) {
            QVERIFY(f.paths().empty());
            QCOMPARE(f.tool.points().size(), std::size_t(4));
            return;
        }
        QCOMPARE(f.paths().size(), std::size_t(1));
        const PathItem& path = *f.paths().front();
        QVERIFY(path.closed);
        QCOMPARE(path.points, corners);
        // The side back to the first point is drawn; the inside of a band without a fill is not.
        QCOMPARE(f.at(200, 200), kPathRed);
        QCOMPARE(f.at(250, 180), QColor(Qt::white));
        QCOMPARE(f.window.document().undoText(), QStringLiteral("Path"));
    }

    // Two points are no closed path: a click on the first point adds it again.
    void twoPointsDoNotClose()
    {
        PathFixture f;
        f.click({100, 100});
        f.click({200, 100});
        f.click({101, 100});
        QVERIFY(f.paths().empty());
        QCOMPARE(f.tool.points().size(), std::size_t(3));
    }

    void backspaceTakesBackTheLastPoint()
    {
        PathFixture f;
        f.click({50, 100});
        f.click({150, 100});
        f.click({250, 300});
        f.key(Qt::Key_Backspace);
        QCOMPARE(f.window.PictureTown()->overlay().path()->markers.size(), std::size_t(2));
        f.key(Qt::Key_Return);
        QCOMPARE(f.paths().size(), std::size_t(1));
        QCOMPARE(f.paths().front()->points, (std::vector<QPointF>{{50, 100}, {150, 100}}));
        QCOMPARE(f.at(200, 200), QColor(Qt::white));
    }

    // Escape, another tool and a new town drop the path being drawn: nothing goes into the
    // town, and the overlay lets it go.
    void escapeOrAnotherToolDropsThePath_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << "escape";
        QTest::newRow("another tool") << "tool";
        QTest::newRow("a new town") << "town";
    }
    void escapeOrAnotherToolDropsThePath()
    {
        QFETCH(QString, how);
        PathFixture f;
        f.click({50, 100});
        f.click({150, 100});
        QVERIFY(f.window.PictureTown()->overlay().path());
        if (how == QLatin1String("escape")) {
            f.key(Qt::Key_Escape);
        } else if (how == QLatin1String("tool")) {
            f.window.menus().mSelect->trigger();
            f.window.menus().mPath->trigger();
        } else {
            QImage town(400, 300, QImage::Format_RGB32);
            town.fill(Qt::white);
            f.window.document().replaceTown(std::move(town));
        }
        QVERIFY(!f.tool.drawing());
        QVERIFY(!f.window.PictureTown()->overlay().path());
        f.key(Qt::Key_Return);
        QVERIFY(f.paths().empty());
        QVERIFY(!f.window.document().canUndo());
    }

    // Qt sends a double-click as a press, a release, the double-click and a release: the first
    // click places the last point, and the double-click ends the path there.
    void doubleClickEndsThePath()
    {
        PathFixture f;
        f.click({50, 100});
        f.click({150, 100});
        f.window.router().doubleClick(pointerAt({150, 100}, Qt::LeftButton));
        f.window.router().release(pointerAt({150, 100}, Qt::LeftButton));
        QCOMPARE(f.paths().size(), std::size_t(1));
        QCOMPARE(f.paths().front()->points, (std::vector<QPointF>{{50, 100}, {150, 100}}));
        QVERIFY(!f.tool.drawing());
    }

    // A path goes onto the current layer, and a locked one takes nothing.
    void aLockedLayerTakesNoPath()
    {
        PathFixture f;
        TownDocument& document = f.window.document();
        LayerLook look = document.items().findLayer(document.currentLayer())->look;
        look.locked = true;
        QVERIFY(document.apply(ChangeLayer{document.currentLayer(), look}));
        QSignalSpy refused(&document, &TownDocument::drawingRefused);
        f.click({50, 100});
        f.click({150, 100});
        f.key(Qt::Key_Return);
        QVERIFY(f.paths().empty());
        QCOMPARE(refused.size(), 1);
        QCOMPARE(f.at(100, 100), QColor(Qt::white));
    }

    // The overlay shows the band as it will be drawn, with a rubber band to the pointer; a move
    // repaints only around the spans the pointer shapes, never the path's start, and Escape
    // repaints all of it.
    void thePreviewFollowsThePointerAndRepaintsLittle()
    {
        PathFixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        for (int x = 40; x <= 440; x += 100)
            f.click({double(x), 100});
        f.window.router().move(pointerAt({540, 300}, Qt::NoButton));
        const QImage shown = f.window.PictureTown()->grab().toImage();
        QCOMPARE(shown.pixelColor(490, 200), kPathRed); // on the rubber band
        QCOMPARE(shown.pixelColor(90, 100), kPathRed);  // on the path so far
        QCOMPARE(f.at(490, 200), QColor(Qt::white));

        RepaintLog log(f.window.PictureTown()->overlay());
        f.window.router().move(pointerAt({560, 320}, Qt::NoButton));
        QVERIFY(!log.rects.empty());
        QRect repainted;
        for (const QRect& rect : log.rects)
            repainted |= rect;
        QVERIFY2(repainted.left() > 300, qPrintable(QStringLiteral("repainted from x = %1").arg(repainted.left())));
        QVERIFY(repainted.contains(QPoint(560, 320)));

        // Dropped, it is wiped off the screen whole.
        log.rects.clear();
        f.key(Qt::Key_Escape);
        QRect wiped;
        for (const QRect& rect : log.rects)
            wiped |= rect;
        QVERIFY(wiped.contains(QRect(35, 95, 530, 230)));
        const QImage after = f.window.PictureTown()->grab().toImage();
        QCOMPARE(after.pixelColor(90, 100), QColor(Qt::white));
    }

    // The markers keep their screen size: at another zoom the overlay repaints what they reach there.
    void markersFollowTheZoom()
    {
        PathFixture f;
        f.click({100, 100});
        f.click({200, 100});
        QCOMPARE(f.window.PictureTown()->overlay().path()->markerReach, pathMarkerReach(1));
        f.window.PictureTown()->setZoom(4);
        QVERIFY(f.window.PictureTown()->overlay().path());
        QCOMPARE(f.window.PictureTown()->overlay().path()->markerReach, pathMarkerReach(4));
    }
};

QTEST_MAIN(TestPathTool)
#include "test_path_tool.moc"
