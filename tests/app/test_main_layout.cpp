#include "app/main_window.h"
#include "app/menu_actions.h"
#include "canvas/town_canvas.h"
#include "core/files/bmp/town_image.h"
#include "palette/palette_panel.h"
#include "support/scripted_platform.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QWindow>
#include <QtTest>

using namespace burgolan;
using namespace burgolan::test;

// The main window laid out for real: shown, resized, scrolled, with the controls checked.
class TestMainLayout : public QObject {
    Q_OBJECT

    static void showWindow(MainWindow& window)
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // Resizes the window so that its client area is `client`, and waits for the layout.
    static void resizeClient(MainWindow& window, QSize client)
    {
        const int statusBar = window.statusBar()->isVisible() ? window.statusBar()->height() : 0;
        window.resize(client.width(), client.height() + window.menuBar()->height() + statusBar);
        QTRY_COMPARE(window.client()->size(), client);
    }

    // Gives the canvas a blank town of `size`, as a new or opened town would.
    static void setTown(MainWindow& window, QSize size)
    {
        auto town = allocateTownImage(size.width(), size.height());
        QVERIFY(town);
        fillTownImage(*town, qRgb(255, 255, 255));
        window.document().replaceTown(std::move(*town));
    }

    // Every control where a client area of `client` puts it.
    static void checkControls(MainWindow& window, QSize client)
    {
        const int cw = client.width();
        const int ch = client.height();
        QCOMPARE(window.ScrollList()->geometry(), QRect(0, 0, 16, ch));
        QCOMPARE(window.ListHolder()->x(), 16);
        QCOMPARE(window.ListHolder()->width(), window.frameGeometry().width());
        QCOMPARE(window.PictureTownHolder()->geometry(), QRect(212, 0, cw - 228, ch - 16));
        QCOMPARE(window.TownHScroll()->geometry(), QRect(212, ch - 16, cw - 228, 16));
        QCOMPARE(window.TownVScroll()->geometry(), QRect(cw - 16, 0, 16, ch - 16));
    }

    // A building preview on the canvas's overlay.
    static void drawPreview(MainWindow& window)
    {
        CanvasOverlay& overlay = window.PictureTown()->overlay();
        QImage building(20, 20, QImage::Format_ARGB32_Premultiplied);
        building.fill(Qt::blue);
        overlay.showPicture(QPoint(30, 30), building);
        QVERIFY(!overlay.isEmpty());
    }

private slots:
    // The status bar names the tool the pointer works with, whichever way it was chosen.
    void statusBarNamesTheTool()
    {
        ScopedScriptedPlatform scripted;
        MainWindow window;
        const auto shown = [&] { return window.statusBar()->findChild<QLabel*>(QStringLiteral("statusTool"))->text(); };
        QCOMPARE(shown(), QStringLiteral("Building Mode"));
        window.menus().mSelect->trigger();
        QCOMPARE(shown(), QStringLiteral("Select"));
        window.menus().mEraser->trigger();
        QCOMPARE(shown(), QStringLiteral("Eraser"));
        window.menus().mDrawing->trigger();
        QCOMPARE(shown(), QStringLiteral("Drawing Mode"));
        window.menus().mPath->trigger();
        QCOMPARE(shown(), QStringLiteral("Path"));
        window.menus().mPath->trigger(); // unchecked: back to building mode
        QCOMPARE(shown(), QStringLiteral("Building Mode"));
    }

    void designSizeShowsBothBarsWithTheirRanges()
    {
        ScopedScriptedPlatform scripted;
        MainWindow window;
        window.load();
        showWindow(window);
        resizeClient(window, QSize(673, 458));
        checkControls(window, QSize(673, 458));
        QVERIFY(window.TownVScroll()->isVisible());
        QVERIFY(window.TownHScroll()->isVisible());
        QCOMPARE(window.TownVScroll()->maximum(), 158);
        QCOMPARE(window.TownHScroll()->maximum(), 355);
        QCOMPARE(window.TownVScroll()->value(), 0);
        QCOMPARE(window.TownHScroll()->value(), 0);
        QCOMPARE(window.TownVScroll()->singleStep(), 10);
        QCOMPARE(window.TownHScroll()->pageStep(), 50);
        QCOMPARE(window.PictureTown()->pos(), QPoint(0, 0));
    }

    void resizeFitsTheTown_data()
    {
        QTest::addColumn<QSize>("town");
        QTest::addColumn<QSize>("view");
        QTest::addColumn<int>("vMax"); // -1: hidden
        QTest::addColumn<int>("hMax");
        QTest::addColumn<QPoint>("canvas");
        QTest::newRow("taller only") << QSize(300, 1000) << QSize(600, 500) << 500 << -1 << QPoint(150, 0);
        QTest::newRow("wider only") << QSize(1000, 300) << QSize(600, 500) << -1 << 400 << QPoint(0, 0);
        QTest::newRow("fits both ways") << QSize(400, 300) << QSize(600, 500) << -1 << -1 << QPoint(100, 100);
        QTest::newRow("exactly the view") << QSize(600, 500) << QSize(600, 500) << -1 << -1 << QPoint(0, 0);
        QTest::newRow("one pixel more each way") << QSize(601, 501) << QSize(600, 500) << 1 << 1 << QPoint(0, 0);
        // Half-pixel centres go to the pixel below.
        QTest::newRow("half pixels") << QSize(401, 301) << QSize(600, 500) << -1 << -1 << QPoint(99, 99);
        QTest::newRow("taller, odd width") << QSize(1, 900) << QSize(600, 500) << 400 << -1 << QPoint(299, 0);
    }
    void resizeFitsTheTown()
    {
        QFETCH(QSize, town);
        QFETCH(QSize, view);
        QFETCH(int, vMax);
        QFETCH(int, hMax);
        QFETCH(QPoint, canvas);
        ScopedScriptedPlatform scripted;
        MainWindow window;
        showWindow(window);
        setTown(window, town);
        // Scrolled away first: the resize must bring both bars back to 0.
        window.TownVScroll()->setValue(window.TownVScroll()->maximum());
        window.TownHScroll()->setValue(window.TownHScroll()->maximum());
        const QSize client = view + QSize(228, 16);
        resizeClient(window, client);
        checkControls(window, client);
        QCOMPARE(window.TownVScroll()->isVisible(), vMax >= 0);
        QCOMPARE(window.TownHScroll()->isVisible(), hMax >= 0);
        QCOMPARE(window.TownVScroll()->maximum(), std::max(vMax, 0));
        QCOMPARE(window.TownHScroll()->maximum(), std::max(hMax, 0));
        QCOMPARE(window.TownVScroll()->value(), 0);
        QCOMPARE(window.TownHScroll()->value(), 0);
        QCOMPARE(window.PictureTown()->pos(), canvas);
    }

    void smallerThanTheMinimumSnapsBack()
    {
        ScopedScriptedPlatform scripted;
        MainWindow window;
        showWindow(window);
        window.resize(100, 50);
        QTRY_COMPARE(window.frameGeometry().size(), QSize(305, 174));
        const QSize client = window.client()->size();
        QVERIFY(client.width() > 228 && client.height() > 16);
        checkControls(window, client);
        // Made smaller past the widget's own limit, as by a window manager that ignores it.
        window.resize(800, 600);
        QTRY_COMPARE(window.size(), QSize(800, 600));
        window.windowHandle()->resize(120, 60);
        QTRY_COMPARE(window.frameGeometry().size(), QSize(305, 174));
        checkControls(window, window.client()->size());
        // One side below the minimum: only that side is raised.
        window.resize(900, 60);
        QTRY_COMPARE(window.frameGeometry().size(), QSize(900 + window.frameGeometry().width() - window.width(), 174));
        checkControls(window, window.client()->size());
    }

    void townScrollBarsMoveTheCanvasAndWipeTheOverlay_data()
    {
        QTest::addColumn<bool>("horizontal");
        QTest::newRow("TownHScroll") << true;
        QTest::newRow("TownVScroll") << false;
    }
    void townScrollBarsMoveTheCanvasAndWipeTheOverlay()
    {
        QFETCH(bool, horizontal);
        ScopedScriptedPlatform scripted;
        MainWindow window;
        showWindow(window);
        resizeClient(window, QSize(673, 458));
        drawPreview(window);
        QScrollBar& bar = horizontal ? *window.TownHScroll() : *window.TownVScroll();
        bar.setValue(120);
        QCOMPARE(window.PictureTown()->pos(), horizontal ? QPoint(-120, 0) : QPoint(0, -120));
        QVERIFY(window.PictureTown()->overlay().items().empty());
        // The arrows step by 10.
        bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(window.PictureTown()->pos(), horizontal ? QPoint(-130, 0) : QPoint(0, -130));
    }

    void pointerLeavingTheCanvasWipesTheOverlay_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("wiped");
        QTest::newRow("window surface") << QStringLiteral("client") << true;
        QTest::newRow("palette panel") << QStringLiteral("ListHolder") << true;
        QTest::newRow("town view around the canvas") << QStringLiteral("PictureTownHolder") << false;
        QTest::newRow("palette scroll bar") << QStringLiteral("ScrollList") << false;
    }
    void pointerLeavingTheCanvasWipesTheOverlay()
    {
        QFETCH(QString, where);
        QFETCH(bool, wiped);
        ScopedScriptedPlatform scripted;
        MainWindow window;
        showWindow(window);
        resizeClient(window, QSize(673, 458));
        window.ListHolder()->show();
        // A small town leaves the view's background free around it.
        setTown(window, QSize(100, 100));
        drawPreview(window);
        QWidget* target = where == QStringLiteral("client") ? window.client()
                                                             : window.findChild<QWidget*>(where);
        QVERIFY(target);
        // The window's own surface shows in the corner between the two town bars.
        const QPoint point = where == QStringLiteral("client") ? QPoint(673 - 8, 458 - 8) : QPoint(5, 5);
        QTest::mouseMove(target, point);
        QCOMPARE(window.PictureTown()->overlay().items().empty(), wiped);
    }

    void paletteKeepsItsScrollPositionAcrossResizes()
    {
        ScopedScriptedPlatform scripted;
        MainWindow window;
        showWindow(window);
        resizeClient(window, QSize(673, 458));
        PalettePanel& panel = *window.ListHolder();
        panel.resize(panel.width(), 1000);
        window.layoutControls();
        QScrollBar& bar = *window.ScrollList();
        QCOMPARE(bar.maximum(), 1000 - 458);
        bar.setValue(300);
        QCOMPARE(panel.y(), -300);
        resizeClient(window, QSize(700, 600));
        QCOMPARE(bar.maximum(), 400);
        QCOMPARE(bar.value(), 300);
        QCOMPARE(panel.y(), -300);
        // A range that no longer reaches the position limits it.
        resizeClient(window, QSize(700, 800));
        QCOMPARE(bar.value(), 200);
        QCOMPARE(panel.y(), -200);
        // A palette shorter than the client area cannot be scrolled off the top.
        resizeClient(window, QSize(700, 1100));
        QCOMPARE(bar.maximum(), 0);
        QCOMPARE(panel.y(), 0);
    }

    void minimisedChangesNothingAndRestoreLaysOut()
    {
        ScopedScriptedPlatform scripted;
        MainWindow window;
        showWindow(window);
        resizeClient(window, QSize(673, 458));
        window.TownHScroll()->setValue(120);
        window.showMinimized();
        QTRY_VERIFY(window.isMinimized());
        QCOMPARE(window.TownHScroll()->value(), 120);
        QCOMPARE(window.PictureTown()->x(), -120);
        window.showNormal();
        QTRY_VERIFY(!window.isMinimized());
        QTRY_COMPARE(window.TownHScroll()->value(), 0);
        QCOMPARE(window.PictureTown()->pos(), QPoint(0, 0));
    }
};

QTEST_MAIN(TestMainLayout)
#include "test_main_layout.moc"
