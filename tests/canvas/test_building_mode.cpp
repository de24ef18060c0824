#include "app/main_window.h"
#include "palette/building_palette.h"
#include "tools/building_tool.h"
#include "canvas/canvas_dispatch.h"
#include "canvas/canvas_handlers.h"
#include "canvas/draw_building.h"
#include "canvas/town_canvas.h"
#include "core/random_source.h"
#include "palette/load_building_list.h"
#include "palette/palette_panel.h"
#include "support/list_fixture.h"
#include "support/scripted_platform.h"

#include <QAction>
#include <QtTest>

using namespace burgolan;
using namespace burgolan::test;

namespace {

struct DrawingRecorder : DrawingHandler {
    QStringList* calls;
    explicit DrawingRecorder(QStringList* c) : calls(c) {}
    void mouseDown(int, double, double) override { *calls << QStringLiteral("drawing down"); }
    void mouseMove(int, double, double) override { *calls << QStringLiteral("drawing move"); }
    void mouseUp(int, double, double) override { *calls << QStringLiteral("drawing up"); }
};

// Stand-ins for the label, drawing and rotation handlers that record which one got an event.
struct Recorder : LabelHandler, RotationDragHandler {
    QStringList calls;
    DrawingRecorder drawing{&calls};
    bool labelPending = false;
    bool rotationBusy = false;
    bool rotationDragging = false;
    bool pending() const override { return labelPending; }
    bool busy() const override { return rotationBusy; }
    bool dragging() const override { return rotationDragging; }
    void mouseMove(double, double) override { calls << QStringLiteral("label move"); }
    void mouseDown(int, double, double) override { calls << QStringLiteral("label down"); }
    void begin(double, double) override { calls << QStringLiteral("rotate begin"); }
    void track(double) override { calls << QStringLiteral("rotate track"); }
    void finish(double, double) override { calls << QStringLiteral("rotate finish"); }
    void install(CanvasDispatch& dispatch)
    {
        dispatch.setLabelHandler(this);
        dispatch.setDrawingHandler(&drawing);
        dispatch.setRotationHandler(this);
    }
};

const QRgb kWhite = qRgb(255, 255, 255);

} // namespace

class TestBuildingMode : public QObject {
    Q_OBJECT

    ListFixture fixture_;

    // A window whose palette holds `count` entries of 20 x 10 pixels in distinct colours,
    // each with a magenta top-left pixel.
    void loadPalette(MainWindow& window, int count)
    {
        QStringList lines;
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
        for (int i = 0; i < count; ++i) {
            const QString file = QStringLiteral("b%1.bmp").arg(i);
            fixture_.writeBitmap(file, {20, 10}, colours[i % 4]);
            lines << listLine(QStringLiteral("B%1").arg(i), file);
        }
        fixture_.writeList(QStringLiteral("list%1.txt").arg(count), lines);
        window.palette().list_folder = fixture_.folder();
        window.palette().list_file = fixture_.path(QStringLiteral("list%1.txt").arg(count));
        load_building_list(window.palette());
    }

    static QRgb pixel(MainWindow& window, int x, int y)
    {
        return window.PictureTown()->surface().image().pixel(x, y);
    }

private slots:
    void keyedDrawLeavesExactlyMagentaUntouched()
    {
        PictureSurface surface;
        QImage town(8, 4, QImage::Format_RGB32);
        town.fill(qRgb(10, 20, 30));
        surface.setImage(town);
        QImage building(3, 1, QImage::Format_RGB32);
        building.setPixel(0, 0, qRgb(255, 0, 255));  // transparent
        building.setPixel(1, 0, qRgb(254, 0, 255));  // nearly magenta: drawn
        building.setPixel(2, 0, qRgb(255, 1, 255));  // nearly magenta: drawn
        ImageList list;
        list.replace(building);
        draw_building(surface, list, 2, 1, 1);
        QCOMPARE(surface.image().pixel(2, 1), qRgb(10, 20, 30));
        QCOMPARE(surface.image().pixel(3, 1), qRgb(254, 0, 255));
        QCOMPARE(surface.image().pixel(4, 1), qRgb(255, 1, 255));
        QCOMPARE(surface.image().pixel(5, 1), qRgb(10, 20, 30));
    }

    void clickStampsOneBuildingAndCountsNothing()
    {
        ScopedScriptedPlatform scripted;
        MainWindow window;
        loadPalette(window, 3);
        TownCanvas* canvas = window.PictureTown();
        QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(100, 50));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(100, 50));
        QCOMPARE(pixel(window, 100, 50), kWhite); // the magenta corner
        QCOMPARE(pixel(window, 101, 50), QColor(Qt::red).rgb());
        QCOMPARE(pixel(window, 119, 59), QColor(Qt::red).rgb());
        QCOMPARE(pixel(window, 120, 50), kWhite);
        QCOMPARE(pixel(window, 100, 60), kWhite);
        QVERIFY(window.document().isChanged());
        QVERIFY(!window.buildingTool().placing);
        QCOMPARE(window.buildingTool().buildings_drawn, 0LL);
        QCOMPARE(window.buildingTool().last_x, 100);
        QCOMPARE(window.windowTitle(), QStringLiteral("Vessmor Software's Burgolan v1.0"));
        QVERIFY(!canvas->surface().AutoRedraw); // left on the overlay until the next move
    }

    void moveOnlyMovesThePreview()
    {
        ScopedScriptedPlatform scripted;
        MainWindow window;
        loadPalette(window, 2);
        const QImage before = window.PictureTown()->surface().image();
        window.dispatch().mouseMove(0, 30.5, 40);
        window.dispatch().mouseMove(0, 60, 70);
        const PictureSurface& surface = window.PictureTown()->surface();
        QCOMPARE(surface.image(), before);
        QCOMPARE(surface.overlay().size(), size_t(1));
        QCOMPARE(surface.overlay().front().topLeft, QPoint(60, 70));
        QVERIFY(surface.AutoRedraw);
        QCOMPARE(window.buildingTool().last_mouse_x, 60.0f);
        QVERIFY(!window.document().isChanged());
        // The pointer over the palette wipes the preview.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.ListHolder(), &move);
        QVERIFY(surface.overlay().empty());
    }

    void dragScattersAndCountsInTheCaption()
    {
        ScopedScriptedPlatform scripted;
        ScriptedRandom random;
        SharedRandomOverride useScripted(random);
        MainWindow window;
        loadPalette(window, 3);
        window.menus().mNoGap->trigger(); // no gap draws: one draw per placed building
        QVERIFY(window.buildingTool().no_gap);

        window.dispatch().mouseDown(1, 100, 100);
        random.push(0.0); // the first entry is never picked: r = 0 gives entry 1
        window.dispatch().mouseMove(1, 118, 100);
        QCOMPARE(window.buildingTool().buildings_drawn, 0LL); // 18 pixels: too close for 20 wide
        window.dispatch().mouseMove(1, 119, 100);
        QCOMPARE(window.buildingTool().buildings_drawn, 1LL);
        QCOMPARE(window.windowTitle(), QStringLiteral("Vessmor Software's Burgolan v1.0 - Approx.  1 buildings drawn"));
        QCOMPARE(window.palette().current_building, 1);
        QCOMPARE(random.drawCount(), 1);
        QCOMPARE(pixel(window, 125, 105), QColor(Qt::green).rgb());
        QCOMPARE(pixel(window, 119, 100), QColor(Qt::red).rgb()); // neighbours share one column

        for (int step = 2; step <= 7; ++step) {
            random.push(0.99);
            window.dispatch().mouseMove(1, 100 + 19 * step, 100);
        }
        QCOMPARE(window.windowTitle(), QStringLiteral("Vessmor Software's Burgolan v1.0 - Approx.  7 buildings drawn"));
        QCOMPARE(window.palette().current_building, 2);
        window.dispatch().mouseUp(1, 300, 100);
        window.dispatch().mouseMove(1, 400, 100); // released: no more scatter
        QCOMPARE(window.buildingTool().buildings_drawn, 7LL);
    }

    void singleEntryAndEmptyPalette()
    {
        ScopedScriptedPlatform scripted;
        ScriptedRandom random; // any draw would throw: none is expected
        SharedRandomOverride useScripted(random);
        MainWindow window;
        loadPalette(window, 1);
        window.buildingTool().no_gap = true;
        window.dispatch().keyPress(32);
        QCOMPARE(window.palette().current_building, 0);
        window.dispatch().mouseDown(1, 10, 10);
        window.dispatch().mouseMove(1, 60, 10);
        QCOMPARE(window.buildingTool().buildings_drawn, 1LL);
        QCOMPARE(random.drawCount(), 0);

        MainWindow empty; // no list has loaded: nothing is stamped or previewed
        const QImage before = empty.PictureTown()->surface().image();
        empty.dispatch().mouseDown(1, 10, 10);
        empty.dispatch().mouseMove(1, 90, 10);
        empty.dispatch().keyPress(32);
        QCOMPARE(empty.PictureTown()->surface().image(), before);
        QVERIFY(empty.PictureTown()->surface().overlay().empty());
        QVERIFY(!empty.document().isChanged());
    }

    void spaceBarPicksAnEntryOtherThanTheFirst()
    {
        ScopedScriptedPlatform scripted;
        ScriptedRandom random{0.0, 0.5, 0.99};
        SharedRandomOverride useScripted(random);
        MainWindow window;
        loadPalette(window, 4);
        window.PictureTown()->setFocus();
        QTest::keyClick(window.PictureTown(), Qt::Key_Space);
        QCOMPARE(window.palette().current_building, 1);
        QTest::keyClick(window.PictureTown(), Qt::Key_A); // other keys draw nothing
        QCOMPARE(random.drawCount(), 1);
        QTest::keyClick(window.PictureTown(), Qt::Key_Space);
        QCOMPARE(window.palette().current_building, 2);
        QTest::keyClick(window.PictureTown(), Qt::Key_Space);
        QCOMPARE(window.palette().current_building, 3);
        QCOMPARE(scripted->clipboard.size(), size_t(3));
    }

    void movePrecedence_data()
    {
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("label");
        QTest::addColumn<bool>("drawing");
        QTest::addColumn<bool>("dragging");
        QTest::addColumn<QString>("receiver");
        QTest::newRow("rotation being applied") << true << true << true << true << QString();
        QTest::newRow("label first") << false << true << true << true << QStringLiteral("label move");
        QTest::newRow("then drawing") << false << false << true << true << QStringLiteral("drawing move");
        QTest::newRow("then rotation drag") << false << false << false << true << QStringLiteral("rotate track");
        QTest::newRow("then building mode") << false << false << false << false << QStringLiteral("preview");
    }
    void movePrecedence()
    {
        QFETCH(bool, busy);
        QFETCH(bool, label);
        QFETCH(bool, drawing);
        QFETCH(bool, dragging);
        QFETCH(QString, receiver);
        ScopedScriptedPlatform scripted;
        MainWindow window;
        loadPalette(window, 2);
        Recorder recorder;
        recorder.install(window.dispatch());
        recorder.rotationBusy = busy;
        recorder.labelPending = label;
        window.menus().mDrawing->setChecked(drawing);
        recorder.rotationDragging = dragging;

        window.dispatch().mouseMove(1, 50, 50);
        const bool previewed = !window.PictureTown()->surface().overlay().empty();
        QStringList expected;
        if (receiver == QStringLiteral("preview"))
            QVERIFY(previewed);
        else if (!receiver.isEmpty())
            expected << receiver;
        QCOMPARE(recorder.calls, expected);
        if (receiver != QStringLiteral("preview"))
            QVERIFY(!previewed);
    }

    void pressAndReleaseRouting()
    {
        ScopedScriptedPlatform scripted;
        MainWindow window;
        loadPalette(window, 2);
        Recorder recorder;
        recorder.install(window.dispatch());

        window.dispatch().mouseDown(2, 10, 10);       // building mode: right press begins a drag
        window.dispatch().mouseUp(2, 10, 10);         // every right release finishes
        window.dispatch().mouseUp(2, 10, 10);         // also without a begun drag
        window.dispatch().mouseDown(4, 10, 10);       // middle press does nothing
        recorder.labelPending = true;
        window.menus().mDrawing->setChecked(true);
        window.dispatch().mouseDown(1, 10, 10);       // the label comes first
        window.dispatch().mouseUp(1, 10, 10);         // the release goes to drawing mode regardless
        QCOMPARE(recorder.calls, (QStringList{QStringLiteral("rotate begin"), QStringLiteral("rotate finish"),
                                              QStringLiteral("rotate finish"), QStringLiteral("label down"),
                                              QStringLiteral("drawing up")}));
        QVERIFY(!window.document().isChanged());
    }

    void alignmentRedrawsThePreviewAtOnce()
    {
        ScopedScriptedPlatform scripted;
        MainWindow window;
        loadPalette(window, 2);
        window.dispatch().mouseMove(0, 50, 40);
        const QPoint expected[] = {{30, 40}, {30, 30}, {50, 30}, {50, 40}};
        for (const QPoint& topLeft : expected) {
            window.menus().mAlign->trigger();
            QCOMPARE(window.PictureTown()->surface().overlay().size(), size_t(1));
            QCOMPARE(window.PictureTown()->surface().overlay().front().topLeft, topLeft);
        }
        QCOMPARE(window.buildingTool().anchor_mode, 1);
    }

    void hideMouseCursorToggles()
    {
        MainWindow window;
        TownCanvas* canvas = window.PictureTown();
        canvas->setMousePointer(kArrow);
        window.menus().mHideMouse->trigger();
        QVERIFY(window.menus().mHideMouse->isChecked());
        QCOMPARE(canvas->mousePointer(), int(kCustomPointer));
        const QCursor hidden = canvas->cursor();
        QVERIFY(hidden.shape() == Qt::BlankCursor || hidden.shape() == Qt::BitmapCursor);
        if (hidden.shape() == Qt::BitmapCursor) {
            const QImage picture = hidden.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    QCOMPARE(qAlpha(picture.pixel(x, y)), 0);
        }
        window.menus().mHideMouse->trigger();
        QVERIFY(!window.menus().mHideMouse->isChecked());
        QCOMPARE(canvas->mousePointer(), int(kCrosshair));
        QCOMPARE(canvas->cursor().shape(), Qt::CrossCursor);
    }
};

QTEST_MAIN(TestBuildingMode)
#include "test_building_mode.moc"
