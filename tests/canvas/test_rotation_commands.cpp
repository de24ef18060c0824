/*
 * Checks how a building is rotated, by dragging with the right button and from the menu. A press
 * starts the drag and shows a caption, moves set the angle and direction, and the release rotates
 * the building and redraws its preview. The menu sets an angle directly or repeats the last one.
 * The tests compare the palette's picture with rotateBuilding applied to the unrotated originals
 * kept in the class, so they check which source, angle and direction were used, not the pixel
 * arithmetic itself.
 */
#include "app/main_window.h"
#include "palette/building_palette.h"
#include "tools/building_rotation.h"
#include "canvas/tool_router.h"
#include "canvas/town_canvas.h"
#include "core/rotation/bmp_rotate.h"
#include "palette/load_building_list.h"
#include "palette/selection.h"
#include "support/list_fixture.h"
#include "support/scripted_platform.h"

#include <QAction>
#include <QLabel>
#include <QtTest>

using namespace burgolan;
using namespace burgolan::test;

// The bitmaps and the list are written once and shared by the tests, while each test loads them
// into a window of its own.
class TestRotationCommands : public QObject {
    Q_OBJECT

    ListFixture fixture_;
    // Holds the same pixels as a.bmp. Expected pictures are computed from it, so it must not
    // change after initTestCase.
    QImage first_;
    QImage second_;

    void loadPalette(MainWindow& window)
    {
        window.palette().list_folder = fixture_.folder();
        window.palette().list_file = fixture_.path(QStringLiteral("list.txt"));
        load_building_list(window.palette());
    }

    // Finds the caption by its object name among the canvas's children; findChild returns null if
    // there is none by that name.
    static QLabel* label(MainWindow& window)
    {
        return window.PictureTown()->findChild<QLabel*>(QStringLiteral("LabelRotate"));
    }

private slots:
    void initTestCase()
    {
        first_ = fixture_.writeBitmap(QStringLiteral("a.bmp"), {30, 40}, Qt::red);
        // Puts one blue pixel in each row, at column y % 30, so rows 30 to 39 wrap round to
        // columns 0 to 9. In a plain red building a turn in the wrong direction could go
        // unnoticed.
        for (int y = 0; y < 40; ++y)
            first_.setPixel(y % 30, y, qRgb(0, 0, 200)); // something asymmetric
        // Saves over the first version, because the window reads the file and must see the same
        // pixels as first_.
        first_.save(fixture_.path(QStringLiteral("a.bmp")), "BMP");
        second_ = fixture_.writeBitmap(QStringLiteral("b.bmp"), {12, 5}, Qt::green);
        fixture_.writeList(QStringLiteral("list.txt"), {listLine(QStringLiteral("A"), QStringLiteral("a.bmp")),
                                                        listLine(QStringLiteral("B"), QStringLiteral("b.bmp"))});
    }

    // The press is at x = 100, and each pixel to the side is one degree. Right is clockwise and
    // left is counterclockwise, so 300 gives 200, held at 180, and -100 gives -200, also held at
    // 180. No movement counts as clockwise but leaves the direction out of the caption.
    void dragCaptions_data()
    {
        QTest::addColumn<double>("to");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("degrees");
        QTest::addColumn<TurnDirection>("direction");
        QTest::newRow("back at the press") << 100.0 << QStringLiteral("Rotate:  0 degrees") << 0 << TurnDirection::Clockwise;
        QTest::newRow("one right") << 101.0 << QStringLiteral("Rotate:  1 degrees clockwise") << 1 << TurnDirection::Clockwise;
        QTest::newRow("one left") << 99.0 << QStringLiteral("Rotate:  1 degrees counterclockwise") << 1 << TurnDirection::Counterclockwise;
        QTest::newRow("180 right") << 280.0 << QStringLiteral("Rotate:  180 degrees clockwise") << 180 << TurnDirection::Clockwise;
        QTest::newRow("200 right caps") << 300.0 << QStringLiteral("Rotate:  180 degrees clockwise") << 180 << TurnDirection::Clockwise;
        QTest::newRow("200 left caps") << -100.0 << QStringLiteral("Rotate:  180 degrees counterclockwise") << 180 << TurnDirection::Counterclockwise;
    }
    void dragCaptions()
    {
        QFETCH(double, to);
        QFETCH(QString, caption);
        QFETCH(int, degrees);
        QFETCH(TurnDirection, direction);
        ScopedScriptedPlatform scripted;
        MainWindow window;
        loadPalette(window);
        window.router().press(pointerAt(QPointF(100, 60), Qt::RightButton));
        QVERIFY(window.rotation().rotate_dragging);
        // The window is never shown, so isVisible would be false here. isVisibleTo asks whether
        // the label would show along with the canvas.
        QVERIFY(label(window)->isVisibleTo(window.PictureTown()));
        QCOMPARE(label(window)->pos(), QPoint(100, 60));
        QCOMPARE(label(window)->text(), QStringLiteral("Rotate:  0 degrees"));
        window.router().move(pointerAt(QPointF(to, 300), Qt::NoButton, Qt::RightButton)); // vertical movement plays no part
        QCOMPARE(label(window)->text(), caption);
        QCOMPARE(int(window.rotation().rotate_degrees), degrees);
        QVERIFY(window.rotation().rotate_direction == direction);
        // The caption stays where the press was and doesn't follow the pointer.
        QCOMPARE(label(window)->pos(), QPoint(100, 60));
        QVERIFY(window.PictureTown()->overlay().items().empty()); // no preview during the drag
    }

    void releaseRotatesAndRedrawsThePreview()
    {
        ScopedScriptedPlatform scripted;
        MainWindow window;
        loadPalette(window);
        window.router().press(pointerAt(QPointF(100, 60), Qt::RightButton));
        window.router().move(pointerAt(QPointF(55, 60), Qt::NoButton, Qt::RightButton));
        // The release is one pixel lower than the last move, which shows that the new preview is
        // placed at the release point.
        window.router().release(pointerAt(QPointF(55, 61), Qt::RightButton));
        QVERIFY(!window.rotation().rotate_dragging);
        QVERIFY(!window.rotation().rotate_busy);
        QVERIFY(label(window)->isHidden());
        const QImage expected = rotateBuilding(first_, first_.size(), 45, TurnDirection::Counterclockwise);
        // At 45 degrees a 30 x 40 building spans about (30 + 40) * 0.707 = 49.5 pixels each way,
        // and the rotated picture is 51 pixels square.
        QCOMPARE(expected.size(), QSize(51, 51));
        QCOMPARE(window.ImageListBuilding().picture(), expected);
        // The stored width has to change together with the picture, from 30 to 51.
        QCOMPARE(window.ImageListBuilding().ImageWidth, 51);
        const auto& overlay = window.PictureTown()->overlay().items();
        QCOMPARE(overlay.size(), size_t(1));
        QCOMPARE(overlay.front().topLeft, QPoint(55, 61));
    }

    void rightClickAtStartTurnsByTheFullCircle()
    {
        ScopedScriptedPlatform scripted;
        MainWindow window;
        loadPalette(window);
        window.router().press(pointerAt(QPointF(10, 10), Qt::RightButton));
        window.router().release(pointerAt(QPointF(10, 10), Qt::RightButton));
        QVERIFY(window.rotation().rotate_direction == TurnDirection::None); // the press leaves the direction
        // With no direction set, zero degrees becomes an angle of 6.28, just short of a full
        // circle, and not 0. The building is therefore still resampled, which is why its first row
        // changes.
        QCOMPARE(rotationTheta(0, window.rotation().rotate_direction), 6.28f);
        QCOMPARE(window.ImageListBuilding().picture(), rotateBuilding(first_, first_.size(), 0, TurnDirection::None));
        // Along the longer side (40 rows) the first row never receives a source pixel.
        QCOMPARE(window.ImageListBuilding().picture().pixel(15, 0), qRgb(255, 0, 255));
        // The row below matches the source at the same position, so the picture isn't shifted by a
        // row.
        QCOMPARE(window.ImageListBuilding().picture().pixel(15, 1), first_.pixel(15, 1));
    }

    void menuAnglesDoNotAccumulateAndRepeatOnANewBuilding()
    {
        ScopedScriptedPlatform scripted;
        MainWindow window;
        loadPalette(window);
        const MenuActions& menus = window.menus();
        menus.mRotateDegrees[1]->trigger(); // 45 CCW
        const QImage once = window.ImageListBuilding().picture();
        // The same angle again gives the same picture, because each turn starts from the unrotated
        // building and not from the one on show.
        menus.mRotateDegrees[1]->trigger();
        QCOMPARE(window.ImageListBuilding().picture(), once);

        menus.mRotateDegrees[6]->trigger(); // 90 CW
        QCOMPARE(window.rotation().rotate_degrees, 90);
        QVERIFY(window.rotation().rotate_direction == TurnDirection::Clockwise);
        // A quarter turn swaps the sides, from 30 x 40 to 40 x 30. Had it been added to the 45
        // degrees before it, the size would differ.
        QCOMPARE(window.ImageListBuilding().picture().size(), QSize(40, 30));

        QVERIFY(selectBuilding(window.palette(), 1)); // the selection loads the building unrotated
        QCOMPARE(window.ImageListBuilding().picture().size(), QSize(12, 5));
        // The selection loaded the building unrotated but left the angle alone, so this applies
        // the earlier 90 degrees clockwise to the new building and turns 12 x 5 into 5 x 12.
        menus.mRotatePrev->trigger();
        QCOMPARE(window.ImageListBuilding().picture(),
                 rotateBuilding(second_, second_.size(), 90, TurnDirection::Clockwise));
        QCOMPARE(window.ImageListBuilding().picture().size(), QSize(5, 12));
        QVERIFY(!window.document().isChanged());
    }

    void unreadableBitmapKeepsTheBuilding()
    {
        ScopedScriptedPlatform scripted;
        // Uses a fixture of its own because the test deletes a bitmap that the shared one must
        // keep for other tests.
        ListFixture local;
        local.writeBitmap(QStringLiteral("x.bmp"), {8, 6}, Qt::blue);
        local.writeList(QStringLiteral("list.txt"), {listLine(QStringLiteral("X"), QStringLiteral("x.bmp"))});
        MainWindow window;
        window.palette().list_folder = local.folder();
        window.palette().list_file = local.path(QStringLiteral("list.txt"));
        load_building_list(window.palette());
        // The file is removed after the list has loaded. Rotating reads the bitmap from disk
        // again, so the failure appears at the menu action.
        QFile::remove(local.path(QStringLiteral("x.bmp")));
        window.menus().mRotateDegrees[2]->trigger();
        // The failed read leaves the loaded 8 x 6 picture in place and shows exactly one message.
        QCOMPARE(window.ImageListBuilding().picture().size(), QSize(8, 6));
        QCOMPARE(scripted->messages.size(), size_t(1));
        QCOMPARE(scripted->messages[0].title, QStringLiteral("Image Warning"));
        // Checks just the end of the text, since the folder in front of the file name differs from
        // run to run.
        QVERIFY(scripted->messages[0].text.endsWith(QStringLiteral("/x.bmp'. Please repair this file.")));
    }
};

QTEST_MAIN(TestRotationCommands)
#include "test_rotation_commands.moc"
