// The zoomed town view: tools land on the town pixel under the pointer, zooms keep their point,
// Fit shows the whole town, a new picture starts at 1:1, and the status bar follows the pointer.
#include "app/main_window.h"
#include "app/town_status.h"
#include "canvas/town_canvas.h"
#include "canvas/town_view.h"
#include "core/view/zoom.h"
#include "palette/building_palette.h"
#include "palette/load_building_list.h"
#include "support/canvas_mouse.h"
#include "support/list_fixture.h"
#include "support/scripted_platform.h"
#include "tools/building_rotation.h"
#include "tools/label_script.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QStatusBar>
#include <QWheelEvent>
#include <QtTest>

using namespace burgolan;
using namespace burgolan::test;

namespace {

// The fill matters because a new QImage holds uninitialised pixels. Tests also compare the drawn
// town with a second blankTown of the same size, so two calls must give equal pictures.
QImage blankTown(QSize size)
{
    QImage town(size, QImage::Format_RGB32);
    town.fill(Qt::white);
    return town;
}

// A shown window over a white town of `size` whose palette holds one 20 x 10 red building.
void prepare(MainWindow& window, ListFixture& fixture, QSize size)
{
    fixture.writeBitmap(QStringLiteral("house.bmp"), {20, 10}, Qt::red);
    fixture.writeList(QStringLiteral("list.txt"), {listLine(QStringLiteral("House"), QStringLiteral("house.bmp"))});
    // The folder and file have to be set before load_building_list runs, because the call gets
    // nothing but the palette to work from.
    window.palette().list_folder = fixture.folder();
    window.palette().list_file = fixture.path(QStringLiteral("list.txt"));
    load_building_list(window.palette());
    window.document().replaceTown(blankTown(size));
    window.show();
    // Waits for the window to be exposed, because the tests go on to read laid-out sizes, scroll
    // bar values and visibility.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

// Sends one wheel event with Ctrl held; a notch is 120 units of angle delta, so -1 gives -120 and
// turns the other way. sendEvent delivers the event before it returns, so callers can check the
// zoom straight away.
void ctrlWheel(QWidget* over, QPointF at, int notches)
{
    QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(over, &wheel);
}

// The town point under town view point `at`.
QPointF townUnder(MainWindow& window, QPointF at)
{
    // The canvas is a child of the view, and its position goes negative as the town scrolls. With
    // the canvas at x = -900 and zoom 1, view x 334 gives (334 + 900) / 1 = town x 1234.
    const TownCanvas& canvas = *window.PictureTown();
    return (at - QPointF(canvas.pos())) / canvas.zoom();
}

// Compares the two axes separately, so the tolerance is a square and not a circle. It logs the
// numbers on a mismatch because QVERIFY would print just the expression.
bool near(QPointF a, QPointF b, double tolerance)
{
    const bool close = std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
    if (!close)
        qWarning("%g,%g is not within %g of %g,%g", a.x(), a.y(), tolerance, b.x(), b.y());
    return close;
}

void click(QWidget* canvas, QPoint at)
{
    mousePress(canvas, at, Qt::LeftButton);
    mouseRelease(canvas, at, Qt::LeftButton);
}

} // namespace

// Each test builds its own platform, fixture and window, so no state passes between tests. The
// scripted platform is declared before the window and so outlives it on the way out.
class TestViewZoom : public QObject {
    Q_OBJECT
private slots:
    void clicksStampAtTheTownPixelUnderThePointer_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QPoint>("at");    // canvas pixels
        QTest::addColumn<QPoint>("pixel"); // the town pixel under it
        // Below 1:1 one canvas pixel covers several town pixels: 201 / 0.5 = 402 and 141 / 0.5 =
        // 282.
        QTest::newRow("1/2") << 0.5 << QPoint(201, 141) << QPoint(402, 282);
        // The division has to round down: 302 / 3 = 100.67 and 203 / 3 = 67.67 belong to town
        // pixel (100, 67). Rounding to nearest would stamp at (101, 68).
        QTest::newRow("3x, right edge of a pixel") << 3.0 << QPoint(302, 203) << QPoint(100, 67);
        // 100 / (2/3) = 150 on both axes, which covers a zoom that has no exact binary value.
        QTest::newRow("2/3") << 2.0 / 3 << QPoint(100, 100) << QPoint(150, 150);
    }
    // Draws the town twice, once with a zoomed click and once with a 1:1 click on the expected
    // pixel, then compares the whole images. This checks the position without repeating the
    // drawing rules here.
    void clicksStampAtTheTownPixelUnderThePointer()
    {
        QFETCH(double, zoom);
        QFETCH(QPoint, at);
        QFETCH(QPoint, pixel);
        ScopedScriptedPlatform scripted;
        ListFixture fixture;
        MainWindow zoomed;
        prepare(zoomed, fixture, {800, 600});
        zoomed.townView()->zoomAt(zoom, zoomed.townView()->middle());
        QCOMPARE(zoomed.PictureTown()->zoom(), zoom);
        click(zoomed.PictureTown(), at);

        // The same click at 1:1 on that town pixel draws the same town.
        MainWindow actual;
        prepare(actual, fixture, {800, 600});
        click(actual.PictureTown(), pixel);
        // Without this check, two clicks that both drew nothing would pass the comparison below.
        QVERIFY(zoomed.document().image() != blankTown({800, 600}));
        QCOMPARE(zoomed.document().image(), actual.document().image());
    }

    // The drag moves 45 canvas pixels to the right at 4x and must give 45 degrees. Measured in
    // town pixels it would be 45 / 4, about 11 degrees.
    void rotationDragMeasuresScreenPixels()
    {
        ScopedScriptedPlatform scripted;
        ListFixture fixture;
        MainWindow window;
        prepare(window, fixture, {800, 600});
        window.townView()->zoomAt(4.0, window.townView()->middle());
        QWidget* canvas = window.PictureTown();
        mousePress(canvas, {100, 60}, Qt::RightButton);
        mouseMove(canvas, {145, 90}, Qt::RightButton);
        QCOMPARE(int(window.rotation().rotate_degrees), 45);
        mouseRelease(canvas, {145, 90}, Qt::RightButton);
    }

    void textCursorShowsTheLabelAtTheZoom()
    {
        ScopedScriptedPlatform scripted;
        ListFixture fixture;
        MainWindow window;
        prepare(window, fixture, {800, 600});
        // The scripted answer stands in for the text dialog, so the label tool gets its text
        // without user input.
        textLabel(window, *scripted, TextAnswer::Aye, QStringLiteral("Market"));
        QLabel& cursor = *textCursor(window);
        mouseMove(window.PictureTown(), {120, 90}, Qt::NoButton);
        // The size at 1:1 is kept as the base for the doubled size expected at 2x.
        const QSize unzoomed = cursor.size();
        QCOMPARE(cursor.pos(), QPoint(120, 90));

        window.townView()->zoomAt(2.0, window.townView()->middle());
        // The label snaps to the corner of the town pixel and not to the pointer: 241 / 2 rounds
        // down to 120, and 120 * 2 = 240. In the same way 181 becomes 90 and then 180.
        mouseMove(window.PictureTown(), {241, 181}, Qt::NoButton); // town pixel (120, 90)
        QCOMPARE(cursor.pos(), QPoint(240, 180));
        QCOMPARE(cursor.size(), unzoomed * 2);
    }

    void ctrlWheelKeepsThePointUnderThePointer_data()
    {
        QTest::addColumn<int>("notches");
        QTest::addColumn<double>("zoom");
        QTest::newRow("in") << 1 << 1.5;
        // The steps inward from 1:1 are 1.5, 2 and 3, so three notches end at 3.0.
        QTest::newRow("in three steps") << 3 << 3.0;
        QTest::newRow("out") << -1 << 2.0 / 3;
        // Going outward the steps are 2/3 and then 1/2.
        QTest::newRow("out two steps") << -2 << 0.5;
    }
    void ctrlWheelKeepsThePointUnderThePointer()
    {
        QFETCH(int, notches);
        QFETCH(double, zoom);
        ScopedScriptedPlatform scripted;
        ListFixture fixture;
        MainWindow window;
        prepare(window, fixture, {3000, 2000});
        // Scrolling away from the corner leaves room for the town to move in both directions; at
        // the edge, the limits of the scroll bars could hide a wrong position.
        window.TownHScroll()->setValue(900);
        window.TownVScroll()->setValue(700);
        TownCanvas* canvas = window.PictureTown();
        const QPointF pointer(1234, 876); // canvas pixels
        // The pointer is kept in view coordinates because the canvas moves and changes size with
        // every zoom, while the view point stays put. With the canvas at (-900, -700) it is (334,
        // 176).
        const QPointF inView = canvas->mapTo(window.PictureTownHolder(), pointer);
        const QPointF before = townUnder(window, inView);
        // The canvas position of the pointer is worked out again for each notch, since the
        // previous notch has moved the canvas under it.
        for (int i = 0; i < std::abs(notches); ++i)
            ctrlWheel(canvas, canvas->mapFrom(window.PictureTownHolder(), inView), notches > 0 ? 1 : -1);
        QCOMPARE(canvas->zoom(), zoom);
        // The tolerance below is in town pixels, so it shrinks as the zoom grows: half a view
        // pixel is 1 town pixel at zoom 0.5 and about 0.17 at zoom 3.
        const QPointF after = townUnder(window, inView);
        // Scroll bars hold whole pixels: the point may move by half a view pixel.
        QVERIFY(near(after, before, 0.5 / zoom));
        QCOMPARE(canvas->size(), zoomedSize({3000, 2000}, zoom));
    }

    void menuZoomsKeepTheMiddleAndActualSizeReturns()
    {
        ScopedScriptedPlatform scripted;
        ListFixture fixture;
        MainWindow window;
        prepare(window, fixture, {3000, 2000});
        window.TownHScroll()->setValue(1000);
        window.TownVScroll()->setValue(600);
        // The middle is a view point taken once, and the same point is looked up after every menu
        // zoom.
        const QPointF middle = window.townView()->middle();
        const QPointF before = townUnder(window, middle);
        window.menus().mZoomIn->trigger();
        window.menus().mZoomIn->trigger();
        QCOMPARE(window.PictureTown()->zoom(), 2.0);
        // Each zoom may move the point by half a view pixel (whole-pixel scroll bars).
        QVERIFY(near(townUnder(window, middle), before, 0.5 / 1.5 + 0.5 / 2));
        window.menus().mActualSize->trigger();
        QCOMPARE(window.PictureTown()->zoom(), 1.0);
        // The return to 1:1 is a third zoom and adds its own half pixel, so the allowed drift
        // grows from about 0.58 to 1.08 town pixels.
        QVERIFY(near(townUnder(window, middle), before, 0.5 / 1.5 + 0.5 / 2 + 0.5));
        QCOMPARE(window.PictureTown()->size(), QSize(3000, 2000));
    }

    // Wide and tall towns are limited by one side each. The tiny one has to be enlarged and the
    // huge one shrunk a long way.
    void fitShowsTheWholeTown_data()
    {
        QTest::addColumn<QSize>("town");
        QTest::newRow("wide") << QSize(9000, 300);
        QTest::newRow("tall") << QSize(200, 5000);
        QTest::newRow("tiny") << QSize(10, 5);
        QTest::newRow("huge") << QSize(20000, 20000);
    }
    void fitShowsTheWholeTown()
    {
        QFETCH(QSize, town);
        ScopedScriptedPlatform scripted;
        ListFixture fixture;
        MainWindow window;
        prepare(window, fixture, town);
        window.menus().mFitTown->trigger();
        // The view is measured after Fit, so the zoom is judged against the size the view ends up
        // with.
        const QSize view = window.PictureTownHolder()->size();
        QCOMPARE(window.PictureTown()->zoom(), fitZoom(town, view));
        QVERIFY(!window.TownHScroll()->isVisible() && !window.TownVScroll()->isVisible());
        // The canvas geometry is in view coordinates, so containment means that no edge of the
        // town is cut off.
        QVERIFY(QRect(QPoint(0, 0), view).contains(window.PictureTown()->geometry()));
        // No step further in would still fit.
        QVERIFY(zoomedLength(town.width(), zoomedIn(window.PictureTown()->zoom())) > view.width()
                || zoomedLength(town.height(), zoomedIn(window.PictureTown()->zoom())) > view.height()
                || window.PictureTown()->zoom() == kMaxZoom);

        // Replacing the town while the fitted zoom is active shows that the new picture drops both
        // the old zoom and the old position.
        window.document().replaceTown(blankTown({900, 700})); // New Town, Open Town
        QCOMPARE(window.PictureTown()->zoom(), 1.0);
        QCOMPARE(window.PictureTown()->size(), QSize(900, 700));
        QCOMPARE(window.PictureTown()->pos(), QPoint(0, 0));
    }

    void statusBarFollowsThePointerZoomAndTown()
    {
        ScopedScriptedPlatform scripted;
        ListFixture fixture;
        MainWindow window;
        prepare(window, fixture, {3000, 2000});
        TownStatus& status = window.townStatus();
        QCOMPARE(status.zoom()->text(), QStringLiteral("100%"));
        QCOMPARE(status.townSize()->text(), QStringLiteral("3000 x 2000"));
        window.menus().mZoomIn->trigger();
        QCOMPARE(status.zoom()->text(), QStringLiteral("150%"));
        mouseMove(window.PictureTown(), {301, 8}, Qt::NoButton);
        // The pointer is shown as a town pixel, rounded down: 301 / 1.5 = 200.67 gives 200 and 8 /
        // 1.5 = 5.33 gives 5.
        QCOMPARE(status.pointer()->text(), QStringLiteral("200, 5"));
        // Leaving the canvas must clear the position text, so a stale pixel isn't shown while the
        // pointer is elsewhere.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(window.PictureTown(), &leave);
        QCOMPARE(status.pointer()->text(), QString());
        window.document().replaceTown(blankTown({640, 480}));
        QCOMPARE(status.townSize()->text(), QStringLiteral("640 x 480"));
        QCOMPARE(status.zoom()->text(), QStringLiteral("100%"));
    }

    void hidingTheStatusBarGivesTheViewItsRoom()
    {
        ScopedScriptedPlatform scripted;
        ListFixture fixture;
        MainWindow window;
        prepare(window, fixture, {800, 600});
        const int withBar = window.client()->height();
        const int bar = window.statusBar()->height();
        QVERIFY(bar > 0);
        window.menus().mStatusBar->setChecked(false);
        QCOMPARE(window.client()->height(), withBar + bar);
        // The bottom 16 pixels of the client area belong to the horizontal scroll bar. With a
        // client height of 500 and a 20 pixel status bar, hiding the bar gives a client of 520 and
        // a view of 504, with the scroll bar at y = 504.
        QCOMPARE(window.PictureTownHolder()->height(), withBar + bar - 16);
        QCOMPARE(window.TownHScroll()->y(), withBar + bar - 16);
        // Showing the bar again must give back the exact starting heights, so toggling it doesn't
        // let the layout drift.
        window.menus().mStatusBar->setChecked(true);
        QCOMPARE(window.client()->height(), withBar);
        QCOMPARE(window.PictureTownHolder()->height(), withBar - 16);
    }
};

QTEST_MAIN(TestViewZoom)
#include "test_view_zoom.moc"
