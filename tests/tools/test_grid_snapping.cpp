// View > Snap to Grid, driven through the real tools: a stamp's point, a selection's drag and
// path points land on the shown grid's corners or centres, the arrow keys step a cell, Alt places
// freely, a scatter drag stays free, and nothing snaps while the grid is hidden or before snapping
// is turned on.
#include "app/main_window.h"
#include "app/menu_actions.h"
#include "canvas/canvas_overlay.h"
#include "canvas/tool_router.h"
#include "canvas/town_canvas.h"
#include "palette/building_palette.h"
#include "palette/load_building_list.h"
#include "platform/settings.h"
#include "support/core/two_houses.h"
#include "support/list_fixture.h"
#include "support/scripted_platform.h"
#include "town/town_document.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QSpinBox>
#include <QtTest>

using namespace burgolan;
using namespace burgolan::test;

Q_DECLARE_METATYPE(burgolan::GridShape)
Q_DECLARE_METATYPE(burgolan::SnapTarget)

namespace {

// The grid of these tests: 10-pixel cells at 3, 4. Square corners lie at 3 + 10k, 4 + 10k and
// centres at 8 + 10k, 9 + 10k.
struct SnapFixture {
    ScopedScriptedPlatform scripted;
    MainWindow window;

    // Grid Settings... answered with the test grid of `shape`, snapping to `target`.
    void setGrid(GridShape shape, SnapTarget target)
    {
        scripted->modalAnswers.push_back([shape, target](QDialog& dialog) {
            auto* shapes = dialog.findChild<QComboBox*>(QStringLiteral("GridShape"));
            shapes->setCurrentIndex(shapes->findData(int(shape)));
            dialog.findChild<QSpinBox*>(QStringLiteral("GridCell"))->setValue(10);
            dialog.findChild<QSpinBox*>(QStringLiteral("GridOffsetX"))->setValue(3);
            dialog.findChild<QSpinBox*>(QStringLiteral("GridOffsetY"))->setValue(4);
            auto* targets = dialog.findChild<QComboBox*>(QStringLiteral("GridSnapTarget"));
            targets->setCurrentIndex(targets->findData(int(target)));
            return int(QDialog::Accepted);
        });
        window.menus().mGridSettings->trigger();
    }
    // The test grid, shown or not, with Snap to Grid on.
    void snapTo(GridShape shape, SnapTarget target, bool shown = true)
    {
        setGrid(shape, target);
        window.menus().mGrid->setChecked(shown);
        window.menus().mSnapToGrid->setChecked(true);
    }

    void press(QPointF at, Qt::KeyboardModifiers modifiers = {})
    {
        window.router().press(pointerAt(at, Qt::LeftButton, {}, modifiers));
    }
    void moveTo(QPointF at, Qt::KeyboardModifiers modifiers = {}, Qt::MouseButtons held = Qt::LeftButton)
    {
        window.router().move(pointerAt(at, Qt::NoButton, held, modifiers));
    }
    void release(QPointF at, Qt::KeyboardModifiers modifiers = {})
    {
        window.router().release(pointerAt(at, Qt::LeftButton, {}, modifiers));
    }
    void click(QPointF at, Qt::KeyboardModifiers modifiers = {})
    {
        press(at, modifiers);
        release(at, modifiers);
    }
    // A drag in two moves, so that a snapped drag is followed past its first step.
    void drag(QPointF from, QPointF to, Qt::KeyboardModifiers modifiers = {})
    {
        press(from, modifiers);
        moveTo((from + to) / 2, modifiers);
        moveTo(to, modifiers);
        release(to, modifiers);
    }
    void key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        ToolEvent event = keyEvent(key);
        event.modifiers = modifiers;
        window.router().keyPress(event);
    }

    const TownItem& item(ItemId id) { return *window.document().items().find(id); }
    QPoint topLeftOf(ItemId id) { return std::get<BuildingItem>(item(id)).topLeft; }
    // The topmost building's top-left corner.
    QPoint lastBuilding()
    {
        return std::get<BuildingItem>(*window.document().items().ordered().back()).topLeft;
    }
    // The building preview's top-left corner on the overlay.
    QPoint preview()
    {
        for (const OverlayItem& shown : window.PictureTown()->overlay().items())
            if (shown.kind == OverlayItem::Kind::Picture)
                return shown.topLeft;
        return QPoint(-1000, -1000);
    }
};

PathItem road(std::vector<QPointF> points)
{
    PathItem path;
    path.points = std::move(points);
    path.style.width = 6;
    path.style.colour = QColor(120, 90, 60);
    path.style.edgeWidth = 0;
    return reshaped(path);
}

} // namespace

class TestGridSnapping : public QObject {
    Q_OBJECT

    ListFixture lists_;

    // A palette of one 20 x 10 building.
    void loadPalette(MainWindow& window)
    {
        lists_.writeBitmap(QStringLiteral("b.bmp"), {20, 10}, Qt::red);
        lists_.writeList(QStringLiteral("list.txt"), {listLine(QStringLiteral("B"), QStringLiteral("b.bmp"))});
        window.palette().list_folder = lists_.folder();
        window.palette().list_file = lists_.path(QStringLiteral("list.txt"));
        load_building_list(window.palette());
    }

private slots:
    void init() { programSettings()->clear(); }

    // The point the stamp is anchored at snaps, and the preview shows it there first; with
    // Centre on Pointer the building's centre goes there.
    void stampSnaps_data()
    {
        QTest::addColumn<GridShape>("shape");
        QTest::addColumn<SnapTarget>("target");
        QTest::addColumn<bool>("centred");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QPoint>("topLeft");
        const int none = Qt::NoModifier;
        QTest::newRow("square corner") << GridShape::Square << SnapTarget::Corners << false << true << none << QPoint(23, 44);
        QTest::newRow("square centre") << GridShape::Square << SnapTarget::Centres << false << true << none << QPoint(28, 39);
        // The centre at 23, 44: the top-left half the building away.
        QTest::newRow("centred on a corner") << GridShape::Square << SnapTarget::Corners << true << true << none << QPoint(13, 39);
        // Hexagon (2, 1) is centred at (28, 12.7); its top corner lies 5.8 above.
        QTest::newRow("hex corner") << GridShape::Hex << SnapTarget::Corners << false << true << none << QPoint(28, 7);
        QTest::newRow("hex centre") << GridShape::Hex << SnapTarget::Centres << false << true << none << QPoint(28, 13);
        QTest::newRow("alt") << GridShape::Square << SnapTarget::Corners << false << true << int(Qt::AltModifier) << QPoint(27, 41);
        QTest::newRow("grid hidden") << GridShape::Square << SnapTarget::Corners << false << false << none << QPoint(27, 41);
    }
    void stampSnaps()
    {
        QFETCH(GridShape, shape);
        QFETCH(SnapTarget, target);
        QFETCH(bool, centred);
        QFETCH(bool, shown);
        QFETCH(int, modifiers);
        QFETCH(QPoint, topLeft);
        SnapFixture f;
        loadPalette(f.window);
        f.window.menus().mCentreOnPointer->setChecked(centred);
        f.snapTo(shape, target, shown);
        // Hexagon rows lie 8.7 apart: the pointers are near hexagon (2, 1)'s centre and top corner.
        const QPointF pointer = shape == GridShape::Square ? QPointF(27, 41)
                                : target == SnapTarget::Centres ? QPointF(27, 14) : QPointF(27, 8);
        const auto held = Qt::KeyboardModifiers(modifiers);
        f.moveTo(pointer, held, Qt::NoButton);
        QCOMPARE(f.preview(), topLeft);
        f.click(pointer, held);
        QCOMPARE(f.lastBuilding(), topLeft);
    }
    // The press of a scatter drag stamps on the grid; the buildings its drag scatters fall
    // where the pointer goes.
    void scatterDoesNotSnap()
    {
        SnapFixture f;
        loadPalette(f.window);
        f.window.menus().mNoGap->setChecked(true); // a building's width away places the next
        f.snapTo(GridShape::Square, SnapTarget::Corners);
        f.press({27, 41});
        f.moveTo({127, 41});
        f.release({127, 41});
        std::vector<QPoint> stamped;
        for (const TownItem* item : f.window.document().items().ordered())
            stamped.push_back(std::get<BuildingItem>(*item).topLeft);
        QCOMPARE(stamped, (std::vector<QPoint>{{23, 44}, {127, 41}}));
    }

    // A drag moves the selection so that the dragged item's anchor (a building's top-left, a
    // path's first point) lands on a grid point; the rest of the selection moves with it.
    void moveSnaps_data()
    {
        QTest::addColumn<bool>("path");
        QTest::addColumn<bool>("both");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QPoint>("anchor");
        const int none = Qt::NoModifier;
        // The red house (40, 40) dragged by (13, 6): at (53, 46), snapped to (53, 44).
        QTest::newRow("building") << false << false << none << QPoint(53, 44);
        // Both houses selected, the blue one (50, 50) dragged: it lands on the grid at (63, 54).
        QTest::newRow("dragged of two") << false << true << none << QPoint(63, 54);
        // The road's first point (101, 152) at (114, 158), snapped to (113, 154).
        QTest::newRow("path") << true << false << none << QPoint(113, 154);
        QTest::newRow("alt") << false << false << int(Qt::AltModifier) << QPoint(53, 46);
    }
    void moveSnaps()
    {
        QFETCH(bool, path);
        QFETCH(bool, both);
        QFETCH(int, modifiers);
        QFETCH(QPoint, anchor);
        SnapFixture f;
        const TwoHouses houses = placeTwoHouses(f.window.document());
        const ItemId roadId = f.window.document().addItem(road({{101, 152}, {161, 112}, {221, 152}}));
        f.snapTo(GridShape::Square, SnapTarget::Corners);
        f.window.menus().mSelect->trigger();
        const QPoint red = f.topLeftOf(houses.red);
        QPointF from(42, 42); // the red house alone
        if (both) {
            f.window.selection().set({houses.red, houses.blue});
            from = QPointF(65, 62); // the blue house alone
        }
        if (path)
            from = QPointF(131, 132); // on the road's first span, far from its points
        f.drag(from, from + QPointF(13, 6), Qt::KeyboardModifiers(modifiers));
        if (path) {
            QCOMPARE(std::get<PathItem>(f.item(roadId)).points.front(), QPointF(anchor));
            return;
        }
        QCOMPARE(f.topLeftOf(both ? houses.blue : houses.red), anchor);
        if (both)
            QCOMPARE(f.topLeftOf(houses.red), red + anchor - QPoint(50, 50));
    }

    // The Path tool's clicks and the drag of a selected path's point put the points on the grid.
    void pathPointsSnap_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QPointF>("first");
        QTest::addColumn<QPointF>("second");
        QTest::addColumn<QPointF>("dragged");
        QTest::newRow("snapped") << int(Qt::NoModifier) << QPointF(23, 44) << QPointF(63, 54) << QPointF(113, 144);
        QTest::newRow("alt") << int(Qt::AltModifier) << QPointF(27, 41) << QPointF(61, 58) << QPointF(113, 146);
    }
    void pathPointsSnap()
    {
        QFETCH(int, modifiers);
        QFETCH(QPointF, first);
        QFETCH(QPointF, second);
        QFETCH(QPointF, dragged);
        const auto held = Qt::KeyboardModifiers(modifiers);
        SnapFixture f;
        f.snapTo(GridShape::Square, SnapTarget::Corners);
        f.window.menus().mPath->trigger();
        f.click({27, 41}, held);
        f.click({61, 58}, held);
        f.key(Qt::Key_Return);
        const auto* drawn = std::get_if<PathItem>(f.window.document().items().ordered().back());
        QVERIFY(drawn);
        QCOMPARE(drawn->points, (std::vector<QPointF>{first, second}));

        const ItemId roadId = f.window.document().addItem(road({{100, 150}, {160, 110}, {220, 150}}));
        f.window.menus().mSelect->trigger();
        f.window.selection().set({roadId});
        // The handle pressed a pixel off its point: the point itself lands on the grid.
        f.drag({101, 151}, {114, 147}, held);
        QCOMPARE(std::get<PathItem>(f.item(roadId)).points.front(), dragged);
    }

    // With snapping on and the grid shown an arrow key moves the selection a cell, Shift or
    // not; otherwise a pixel, ten with Shift.
    void arrowKeysStep_data()
    {
        QTest::addColumn<bool>("snapping");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<GridShape>("shape");
        QTest::addColumn<QPoint>("moved"); // by Right, Down and Shift+Right
        QTest::newRow("snap off") << false << true << GridShape::Square << QPoint(11, 1);
        QTest::newRow("squares") << true << true << GridShape::Square << QPoint(20, 10);
        QTest::newRow("hexagons") << true << true << GridShape::Hex << QPoint(20, 9); // rows 8.7 apart
        QTest::newRow("grid hidden") << true << false << GridShape::Square << QPoint(11, 1);
    }
    void arrowKeysStep()
    {
        QFETCH(bool, snapping);
        QFETCH(bool, shown);
        QFETCH(GridShape, shape);
        QFETCH(QPoint, moved);
        SnapFixture f;
        const TwoHouses houses = placeTwoHouses(f.window.document());
        f.setGrid(shape, SnapTarget::Corners);
        f.window.menus().mGrid->setChecked(shown);
        f.window.menus().mSnapToGrid->setChecked(snapping);
        f.window.menus().mSelect->trigger();
        f.window.selection().set({houses.red});
        f.key(Qt::Key_Right);
        f.key(Qt::Key_Down);
        f.key(Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(f.topLeftOf(houses.red), QPoint(40, 40) + moved);
    }

    // Snap to Grid is off at first start, even with the grid shown; it and the snap target
    // outlive the window.
    void snappingIsOffAtFirstAndRemembered()
    {
        {
            SnapFixture f;
            QVERIFY(!f.window.menus().mSnapToGrid->isChecked());
            QCOMPARE(f.window.menus().mSnapToGrid->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+G")));
            f.window.menus().mGrid->setChecked(true);
            QVERIFY(f.window.PictureTown()->grid());
            QVERIFY(!f.window.PictureTown()->snap());
            f.snapTo(GridShape::Hex, SnapTarget::Centres);
            QVERIFY(f.window.PictureTown()->snap());
        }
        SnapFixture again;
        QVERIFY(again.window.menus().mSnapToGrid->isChecked());
        const std::optional<GridSnap> snap = again.window.PictureTown()->snap();
        QVERIFY(snap);
        QCOMPARE(snap->target, SnapTarget::Centres);
        QCOMPARE(snap->grid.shape, GridShape::Hex);
        // The dialog opens on the remembered target, as its last choice.
        QString shown;
        bool last = false;
        again.scripted->modalAnswers.push_back([&](QDialog& dialog) {
            const auto* targets = dialog.findChild<QComboBox*>(QStringLiteral("GridSnapTarget"));
            shown = targets->currentText();
            const auto* form = qobject_cast<QFormLayout*>(dialog.layout());
            last = form->itemAt(form->rowCount() - 2, QFormLayout::FieldRole)->widget() == targets;
            return int(QDialog::Rejected);
        });
        again.window.menus().mGridSettings->trigger();
        QCOMPARE(shown, QStringLiteral("Cell centres"));
        QVERIFY(last);
    }
};

QTEST_MAIN(TestGridSnapping)
#include "test_grid_snapping.moc"
