/*
 * Checks how buildings are stamped, previewed, scattered along a drag and picked with the space
 * bar, and how the mouse cursor is hidden. Most tests load a small palette of coloured 20 x 10
 * buildings and then send pointer or key events through the window's router or canvas. They read
 * the result back from the town image, the overlay, the palette and the tool's counters. Where a
 * choice is random, a scripted source replaces the shared one, so each pick and the number of
 * draws are known.
 */
#include "app/main_window.h"
#include "palette/building_palette.h"
#include "tools/building_tool.h"
#include "canvas/tool_router.h"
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

const QRgb kWhite = qRgb(255, 255, 255);

} // namespace

class TestBuildingMode : public QObject {
    Q_OBJECT

    ListFixture fixture_;

    // A window whose palette holds `count` entries of 20 x 10 pixels in distinct colours,
    // each with a magenta top-left pixel.
    void loadPalette(MainWindow& window, int count)
    {
        // Entry i takes colour i % 4, so entry 0 is red, 1 green, 2 blue and 3 yellow. A test can
        // therefore tell from one town pixel which entry was stamped.
        QStringList lines;
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
        for (int i = 0; i < count; ++i) {
            const QString file = QStringLiteral("b%1.bmp").arg(i);
            fixture_.writeBitmap(file, {20, 10}, colours[i % 4]);
            lines << listLine(QStringLiteral("B%1").arg(i), file);
        }
        // The count is part of the list's name, so lists of different lengths can sit side by side
        // in the one fixture the tests share.
        fixture_.writeList(QStringLiteral("list%1.txt").arg(count), lines);
        window.palette().list_folder = fixture_.folder();
        window.palette().list_file = fixture_.path(QStringLiteral("list%1.txt").arg(count));
        load_building_list(window.palette());
    }

    // Reads the town image and not the screen, so a preview in the overlay doesn't show up here.
    static QRgb pixel(MainWindow& window, int x, int y)
    {
        return window.PictureTown()->image().pixel(x, y);
    }

private slots:
    // Calls draw_building directly, with no window. Only the exact key colour (255, 0, 255) is
    // skipped; a tolerance of even one step per channel would lose the two nearly magenta pixels.
    void keyedDrawLeavesExactlyMagentaUntouched()
    {
        TownDocument document;
        QImage town(8, 4, QImage::Format_RGB32);
        town.fill(qRgb(10, 20, 30));
        document.replaceTown(town);
        QImage building(3, 1, QImage::Format_RGB32);
        building.setPixel(0, 0, qRgb(255, 0, 255));  // transparent
        building.setPixel(1, 0, qRgb(254, 0, 255));  // nearly magenta: drawn
        building.setPixel(2, 0, qRgb(255, 1, 255));  // nearly magenta: drawn
        ImageList list;
        list.replace(building);
        // With the top-left anchor at (2, 1) the three building pixels land on x = 2, 3 and 4, so
        // x = 5 must keep the town colour.
        draw_building(document, list, {}, 2, 1, AnchorTopLeft);
        QCOMPARE(document.image().pixel(2, 1), qRgb(10, 20, 30));
        QCOMPARE(document.image().pixel(3, 1), qRgb(254, 0, 255));
        QCOMPARE(document.image().pixel(4, 1), qRgb(255, 1, 255));
        QCOMPARE(document.image().pixel(5, 1), qRgb(10, 20, 30));
    }

    // The 20 x 10 building covers x 100 to 119 and y 50 to 59. The checks read its last pixel
    // (119, 59) and the first pixels past its right and bottom edges, which would catch a size
    // that is off by one.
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
        // A plain click ends the placing state and leaves the drag counter at 0, so the caption
        // carries no count.
        QVERIFY(!window.buildingTool().placing);
        QCOMPARE(window.buildingTool().buildings_drawn, 0LL);
        QCOMPARE(window.buildingTool().last_x, 100);
        QCOMPARE(window.windowTitle(), QStringLiteral("Vessmor Software's Burgolan v1.0"));
    }

    void moveOnlyMovesThePreview()
    {
        ScopedScriptedPlatform scripted;
        MainWindow window;
        loadPalette(window, 2);
        const QImage before = window.PictureTown()->image();
        // Two moves follow each other to show that the preview item is replaced; adding a second
        // one would leave a trail.
        window.router().move(pointerAt(QPointF(30.5, 40), Qt::NoButton, Qt::NoButton));
        window.router().move(pointerAt(QPointF(60, 70), Qt::NoButton, Qt::NoButton));
        const CanvasOverlay& overlay = window.PictureTown()->overlay();
        QCOMPARE(window.PictureTown()->image(), before);
        QCOMPARE(overlay.items().size(), size_t(1));
        // The item sits where the second move went, so the overlay follows the latest pointer
        // position.
        QCOMPARE(overlay.items().front().topLeft, QPoint(60, 70));
        QCOMPARE(window.buildingTool().last_mouse_x, 60.0f);
        QVERIFY(!window.document().isChanged());
        // The pointer over the palette wipes the preview.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.ListHolder(), &move);
        QVERIFY(overlay.isEmpty());
    }

    void dragScattersAndCountsInTheCaption()
    {
        ScopedScriptedPlatform scripted;
        ScriptedRandom random;
        // The override is declared after the random source and so is undone first, while the
        // source it refers to still exists.
        SharedRandomOverride useScripted(random);
        MainWindow window;
        loadPalette(window, 3);
        window.menus().mNoGap->trigger(); // no gap draws: one draw per placed building
        QVERIFY(window.buildingTool().no_gap);

        window.router().press(pointerAt(QPointF(100, 100), Qt::LeftButton));
        // Entries are picked as 1 plus the whole part of r * (count - 1). With three entries, 0.0
        // gives 1 and 0.99 gives 1 + 1 = 2.
        random.push(0.0); // the first entry is never picked: r = 0 gives entry 1
        window.router().move(pointerAt(QPointF(118, 100), Qt::NoButton, Qt::LeftButton));
        QCOMPARE(window.buildingTool().buildings_drawn, 0LL); // 18 pixels: too close for 20 wide
        // Without gaps the next building is due one pixel short of the building's width, so 19
        // pixels is enough where 18 wasn't.
        window.router().move(pointerAt(QPointF(119, 100), Qt::NoButton, Qt::LeftButton));
        QCOMPARE(window.buildingTool().buildings_drawn, 1LL);
        QCOMPARE(window.windowTitle(), QStringLiteral("Vessmor Software's Burgolan v1.0 - Approx.  1 buildings drawn"));
        QCOMPARE(window.palette().current_building, 1);
        QCOMPARE(random.drawCount(), 1);
        QCOMPARE(pixel(window, 125, 105), QColor(Qt::green).rgb());
        // The red building from the press ends at x = 119 and the green one starts there. The
        // pixel stays red because the green one's top-left pixel is magenta and isn't drawn.
        QCOMPARE(pixel(window, 119, 100), QColor(Qt::red).rgb()); // neighbours share one column

        // Each move goes exactly 19 pixels past the last building, to x = 138, 157 and on to 233.
        // The six moves place six buildings and bring the count to 7.
        for (int step = 2; step <= 7; ++step) {
            random.push(0.99);
            window.router().move(pointerAt(QPointF(100 + 19 * step, 100), Qt::NoButton, Qt::LeftButton));
        }
        QCOMPARE(window.windowTitle(), QStringLiteral("Vessmor Software's Burgolan v1.0 - Approx.  7 buildings drawn"));
        QCOMPARE(window.palette().current_building, 2);
        window.router().release(pointerAt(QPointF(300, 100), Qt::LeftButton));
        // The move still reports the left button as held and goes far enough for another building,
        // so it is the release alone that must have ended the drag.
        window.router().move(pointerAt(QPointF(400, 100), Qt::NoButton, Qt::LeftButton)); // released: no more scatter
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
        // With one entry there is no other to pick, so the space bar keeps entry 0 and doesn't
        // touch the random source.
        window.router().keyPress(keyEvent(Qt::Key_Space));
        QCOMPARE(window.palette().current_building, 0);
        window.router().press(pointerAt(QPointF(10, 10), Qt::LeftButton));
        // 50 pixels is well past the spacing, yet a single move places one building and doesn't
        // fill the distance with several.
        window.router().move(pointerAt(QPointF(60, 10), Qt::NoButton, Qt::LeftButton));
        QCOMPARE(window.buildingTool().buildings_drawn, 1LL);
        QCOMPARE(random.drawCount(), 0);

        MainWindow empty; // no list has loaded: nothing is stamped or previewed
        const QImage before = empty.PictureTown()->image();
        empty.router().press(pointerAt(QPointF(10, 10), Qt::LeftButton));
        empty.router().move(pointerAt(QPointF(90, 10), Qt::NoButton, Qt::LeftButton));
        empty.router().keyPress(keyEvent(Qt::Key_Space));
        QCOMPARE(empty.PictureTown()->image(), before);
        QVERIFY(empty.PictureTown()->overlay().items().empty());
        QVERIFY(!empty.document().isChanged());
    }

    void spaceBarPicksAnEntryOtherThanTheFirst()
    {
        ScopedScriptedPlatform scripted;
        // With four entries the pick is 1 plus the whole part of r * 3: 0.0 gives 1, 0.5 gives 2
        // and 0.99 gives 3.
        ScriptedRandom random{0.0, 0.5, 0.99};
        SharedRandomOverride useScripted(random);
        MainWindow window;
        loadPalette(window, 4);
        window.PictureTown()->setFocus();
        QTest::keyClick(window.PictureTown(), Qt::Key_Space);
        QCOMPARE(window.palette().current_building, 1);
        QTest::keyClick(window.PictureTown(), Qt::Key_A); // other keys draw nothing
        // The count is still 1 after the A key, so the second value is left for the next space.
        QCOMPARE(random.drawCount(), 1);
        QTest::keyClick(window.PictureTown(), Qt::Key_Space);
        QCOMPARE(window.palette().current_building, 2);
        QTest::keyClick(window.PictureTown(), Qt::Key_Space);
        QCOMPARE(window.palette().current_building, 3);
        // The clipboard is written once per pick; neither loading the list nor the A key adds an
        // entry.
        QCOMPARE(scripted->clipboard.size(), size_t(3));
    }

    void alignmentRedrawsThePreviewAtOnce()
    {
        ScopedScriptedPlatform scripted;
        MainWindow window;
        loadPalette(window, 2);
        window.router().move(pointerAt(QPointF(50, 40), Qt::NoButton, Qt::NoButton));
        // The pointer stays at (50, 40) and the anchor moves round the 20 x 10 building. Top right
        // gives x = 50 - 20 = 30, bottom right (30, 30), bottom left (50, 30), and the fourth step
        // is back at top left.
        const QPoint expected[] = {{30, 40}, {30, 30}, {50, 30}, {50, 40}};
        for (const QPoint& topLeft : expected) {
            // No pointer move follows the trigger, so the menu action itself has to redraw the
            // preview, still as a single item.
            window.menus().mAlign->trigger();
            QCOMPARE(window.PictureTown()->overlay().items().size(), size_t(1));
            QCOMPARE(window.PictureTown()->overlay().items().front().topLeft, topLeft);
        }
        QCOMPARE(window.buildingTool().anchor_mode, AnchorTopLeft);
    }

    void hideMouseCursorToggles()
    {
        MainWindow window;
        TownCanvas* canvas = window.PictureTown();
        // Starts from the arrow so that the end of the test can show which pointer comes back: it
        // is the crosshair, not the one set before hiding.
        canvas->setMousePointer(kArrow);
        window.menus().mHideMouse->trigger();
        QVERIFY(window.menus().mHideMouse->isChecked());
        QCOMPARE(canvas->mousePointer(), int(kCustomPointer));
        const QCursor hidden = canvas->cursor();
        // The hidden cursor may be Qt's blank shape or a bitmap. A bitmap counts as hidden only if
        // every pixel is fully transparent, which the loop checks.
        QVERIFY(hidden.shape() == Qt::BlankCursor || hidden.shape() == Qt::BitmapCursor);
        if (hidden.shape() == Qt::BitmapCursor) {
            // Converted to ARGB32 so that the alpha of each pixel can be read whatever format the
            // pixmap had.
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
