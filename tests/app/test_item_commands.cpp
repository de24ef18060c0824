// The Edit menu's item commands work on the town's selection from every tool, and the selection
// stays (its frames shown) when the tool changes; the Rotate menu turns selected buildings only
// from the selection tool; what is copied outlives the town it came from and reaches other
// programs as a picture.
#include "app/main_window.h"
#include "app/menu_actions.h"
#include "canvas/canvas_overlay.h"
#include "canvas/tool_registry.h"
#include "canvas/tool_router.h"
#include "canvas/town_canvas.h"
#include "palette/building_palette.h"
#include "palette/load_building_list.h"
#include "support/core/two_houses.h"
#include "support/list_fixture.h"
#include "support/scripted_platform.h"
#include "tools/building_rotation.h"
#include "town/town_document.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

#include <algorithm>

using namespace burgolan;
using namespace burgolan::test;

namespace {

// The two houses' town in the main window.
struct TownFixture {
    ScopedScriptedPlatform scripted;
    MainWindow window;
    TownFixture() { placeTwoHouses(window.document()); }
    QRgb at(int x, int y) const { return window.document().image().pixel(x, y); }
    const MenuActions& menus() const { return window.menus(); }
    std::size_t frames() const { return window.PictureTown()->overlay().selection().size(); }
    // A building list of one green building, its building current.
    void loadOneBuilding(ListFixture& list)
    {
        list.writeBitmap(QStringLiteral("a.bmp"), {30, 40}, Qt::green);
        list.writeList(QStringLiteral("list.txt"), {listLine(QStringLiteral("A"), QStringLiteral("a.bmp"))});
        window.palette().list_folder = list.folder();
        window.palette().list_file = list.path(QStringLiteral("list.txt"));
        load_building_list(window.palette());
    }
    // Clicks with the selection tool, then goes to the tool `action` checks (none: building mode).
    void selectThenUse(QPoint on, const QString& action)
    {
        menus().mSelect->trigger();
        window.router().press(pointerAt(on, Qt::LeftButton));
        window.router().release(pointerAt(on, Qt::LeftButton));
        if (action.isEmpty())
            menus().mSelect->trigger(); // unchecked: building mode
        else if (action != menus().mSelect->objectName())
            window.findChild<QAction*>(action)->trigger();
    }
};

} // namespace

class TestItemCommands : public QObject {
    Q_OBJECT

    ListFixture list_;

private slots:
    void editMenuWorksFromEveryTool_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::newRow("building mode") << QString();
        QTest::newRow("drawing mode") << QStringLiteral("mDrawing");
        QTest::newRow("eraser") << QStringLiteral("mEraser");
        QTest::newRow("selection tool") << QStringLiteral("mSelect");
    }
    void editMenuWorksFromEveryTool()
    {
        QFETCH(QString, tool);
        TownFixture f;
        const QImage before = f.window.document().image().copy();
        f.selectThenUse({42, 42}, tool); // the red house
        Tool* const current = f.window.tools().current();
        QCOMPARE(f.menus().mSelect->isChecked(), tool == QStringLiteral("mSelect"));
        QCOMPARE(f.window.selection().ids().size(), std::size_t(1));
        // The tool's own drawing (a preview, a brush outline) is wiped and drawn again at every
        // move; the selection's frame stays, and neither reaches the town.
        f.window.router().move(pointerAt(QPointF(150, 120), Qt::NoButton));
        f.window.router().move(pointerAt(QPointF(160, 130), Qt::NoButton));
        QCOMPARE(f.frames(), std::size_t(1));
        QVERIFY(f.window.document().image() == before);

        f.menus().mBringToFront->trigger();
        QCOMPARE(f.at(55, 55), kRed);
        QCOMPARE(f.window.document().undoText(), QStringLiteral("Bring to Front"));
        QCOMPARE(f.window.selection().ids().size(), std::size_t(1));

        f.menus().mCut->trigger();
        QCOMPARE(f.at(42, 42), kGround);
        QCOMPARE(f.at(55, 55), kBlue);
        f.menus().mPaste->trigger(); // the pointer is off the town: 10 pixels beside where it was
        QCOMPARE(f.at(45, 45), kGround);
        QCOMPARE(f.at(65, 62), kRed);
        QCOMPARE(f.window.document().undoText(), QStringLiteral("Paste"));
        QCOMPARE(f.window.statusBar()->currentMessage(), QStringLiteral("Building at 50, 50"));
        QCOMPARE(f.frames(), std::size_t(1));

        f.menus().mDelete->trigger();
        QCOMPARE(f.at(65, 62), kBlue);
        QCOMPARE(f.window.document().undoText(), QStringLiteral("Delete"));
        QVERIFY(f.window.selection().isEmpty());
        QCOMPARE(f.frames(), std::size_t(0));
        QVERIFY(!f.menus().mDelete->isEnabled());
        QCOMPARE(f.window.tools().current(), current); // no command switched tools
    }

    // F2 (45 degrees counterclockwise) with both houses selected: in building mode it turns the
    // current building and leaves the houses; with the selection tool it turns the houses and
    // leaves the current building.
    void rotateKeyTurnsSelectedHousesOnlyFromTheSelectionTool_data()
    {
        QTest::addColumn<bool>("selectionTool");
        QTest::newRow("building mode") << false;
        QTest::newRow("selection tool") << true;
    }
    void rotateKeyTurnsSelectedHousesOnlyFromTheSelectionTool()
    {
        QFETCH(bool, selectionTool);
        TownFixture f;
        f.loadOneBuilding(list_);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));

        f.menus().mSelectAll->trigger();
        QCOMPARE(f.window.selection().ids().size(), std::size_t(2));
        if (selectionTool)
            f.menus().mSelect->trigger();
        const QImage town = f.window.document().image().copy();
        const QSize building = f.window.palette().ImageListBuilding().keyed().size();
        QTest::keyClick(f.window.PictureTown(), Qt::Key_F2);
        QCOMPARE(int(f.window.rotation().rotate_degrees), 45);
        if (selectionTool) {
            QCOMPARE(f.window.document().undoText(), QStringLiteral("Turn"));
            QVERIFY(f.window.document().image() != town);
            QCOMPARE(f.window.palette().ImageListBuilding().keyed().size(), building);
        } else {
            QVERIFY(f.window.document().image() == town);
            QVERIFY(f.window.palette().ImageListBuilding().keyed().size() != building);
            QCOMPARE(f.window.selection().ids().size(), std::size_t(2));
        }
    }

    // The building's preview goes when the selection tool takes over: the pointer picks items then.
    void selectionToolWipesTheBuildingPreview()
    {
        TownFixture f;
        f.loadOneBuilding(list_);
        const auto pictures = [&f] {
            const auto& items = f.window.PictureTown()->overlay().items();
            return std::count_if(items.begin(), items.end(),
                                 [](const OverlayItem& item) { return item.kind == OverlayItem::Kind::Picture; });
        };
        f.window.router().move(pointerAt(QPointF(150, 120), Qt::NoButton));
        QCOMPARE(pictures(), 1);
        f.menus().mSelect->trigger();
        QCOMPARE(pictures(), 0);
    }

    void copiedItemsPasteIntoANewTown()
    {
        TownFixture f;
        f.selectThenUse({42, 42}, QString());
        f.menus().mCopy->trigger();
        f.scripted->questionAnswers.push_back(true); // the town has unsaved drawing: leave it
        f.scripted->modalAnswers.push_back([](QDialog& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("HorizPixels"))->setText(QStringLiteral("120"));
            dialog.findChild<QLineEdit*>(QStringLiteral("VertPixels"))->setText(QStringLiteral("90"));
            dialog.findChild<QPushButton*>(QStringLiteral("OK"))->click();
            return dialog.result();
        });
        f.menus().mNew->trigger();
        QCOMPARE(f.window.document().size(), QSize(120, 90));
        QVERIFY(f.window.selection().isEmpty());
        QVERIFY(f.menus().mPaste->isEnabled());
        const QRgb ground = f.at(55, 55);
        f.menus().mPaste->trigger();
        QCOMPARE(f.at(55, 55), kRed);
        QCOMPARE(f.at(49, 55), ground);
        QCOMPARE(f.window.document().items().count(), std::size_t(1));
    }

    // Copy and Cut hand other programs the picture of the selected items (the pixels are
    // checked in tests/town/test_item_selection.cpp); a picture past the bound is left out.
    void copyPutsThePictureOnTheSystemClipboard()
    {
        TownFixture f;
        f.menus().mSelectAll->trigger();
        f.menus().mCopy->trigger();
        QCOMPARE(f.scripted->clipboard.size(), std::size_t(1));
        const QImage copied = f.scripted->clipboard.back();
        QCOMPARE(copied.size(), QSize(30, 26));
        QCOMPARE(copied.pixel(0, 0), kRed);
        QCOMPARE(copied.pixel(12, 12), kBlue);
        QCOMPARE(qAlpha(copied.pixel(25, 2)), 0);
        f.menus().mCut->trigger();
        QCOMPARE(f.scripted->clipboard.size(), std::size_t(2));
        QCOMPARE(f.scripted->clipboard.back(), copied);
    }

    void selectAllAndSelectNone()
    {
        TownFixture f;
        QVERIFY(!f.menus().mSelectNone->isEnabled());
        QVERIFY(!f.menus().mMirrorItem->isEnabled());
        f.menus().mSelectAll->trigger();
        QCOMPARE(f.window.selection().ids(), f.window.document().items().ids());
        QCOMPARE(f.window.statusBar()->currentMessage(), QStringLiteral("2 items"));
        QCOMPARE(f.frames(), std::size_t(2));
        for (QAction* action : {f.menus().mCut, f.menus().mCopy, f.menus().mDelete, f.menus().mSelectNone,
                                f.menus().mBringToFront, f.menus().mSendToBack, f.menus().mMirrorItem})
            QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
        QVERIFY(!f.menus().mPaste->isEnabled());
        f.menus().mSelectNone->trigger();
        QVERIFY(f.window.selection().isEmpty());
        QCOMPARE(f.frames(), std::size_t(0));
        QVERIFY(f.window.statusBar()->currentMessage().isEmpty());
        QVERIFY(!f.menus().mCut->isEnabled());
    }
};

QTEST_MAIN(TestItemCommands)
#include "test_item_commands.moc"
