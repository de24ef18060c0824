// The selection tool reaches placed things again: a click picks the topmost one, Shift+click
// adds or removes, a band selects what lies inside it, a drag moves the selection as one undo
// step, the arrow keys nudge it, Delete takes it out, Escape lets it go. The selection shows on
// the overlay and never in the town.
#include "app/main_window.h"
#include "app/menu_actions.h"
#include "canvas/canvas_overlay.h"
#include "canvas/tool_registry.h"
#include "canvas/tool_router.h"
#include "canvas/town_canvas.h"
#include "support/core/two_houses.h"
#include "support/scripted_platform.h"
#include "palette/building_palette.h"
#include "platform/common_dialog.h"
#include "tools/building_rotation.h"
#include "tools/select_tool.h"
#include "town/ground_fill.h"
#include "town/selection/item_operations.h"
#include "town/town_document.h"
#include "town/town_painter.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QtTest>

using namespace burgolan;
using namespace burgolan::test;

namespace {

struct SelectFixture {
    ScopedScriptedPlatform scripted;
    MainWindow window;
    SelectFixture()
    {
        placeTwoHouses(window.document());
        window.menus().mSelect->trigger();
    }
    SelectTool& tool() { return window.selector(); }
    void paste(std::optional<QPoint> at)
    {
        pasteItems(window.document(), window.selection(), window.itemClipboard(), at);
    }
    QRgb at(int x, int y) const { return window.document().image().pixel(x, y); }
    void click(QPointF at, Qt::KeyboardModifiers modifiers = {})
    {
        window.router().press(pointerAt(at, Qt::LeftButton, {}, modifiers));
        window.router().release(pointerAt(at, Qt::LeftButton, {}, modifiers));
    }
    void drag(QPointF from, QPointF to)
    {
        window.router().press(pointerAt(from, Qt::LeftButton));
        window.router().move(pointerAt((from + to) / 2, Qt::NoButton, Qt::LeftButton));
        window.router().move(pointerAt(to, Qt::NoButton, Qt::LeftButton));
        window.router().release(pointerAt(to, Qt::LeftButton));
    }
    // Through the canvas, as the keyboard gives them.
    void key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(window.PictureTown(), Qt::Key(key), modifiers);
    }
    int frames() const
    {
        const CanvasOverlay& overlay = window.PictureTown()->overlay();
        int count = int(overlay.selection().size());
        for (const OverlayItem& item : overlay.items())
            count += item.kind == OverlayItem::Kind::Frame ? 1 : 0;
        return count;
    }
};

// A lopsided bitmap with magenta where the town shows through.
QImage bitmap()
{
    QImage picture(24, 11, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, x < 4 && y < 4 ? qRgb(255, 0, 255) : qRgb(20 + 9 * x, 140, 30 + 20 * y));
    return picture;
}

// A haloed label over open ground in the fixture's town, its middle at about 140, 158.
ItemId placeLabel(TownDocument& document)
{
    TextStyle style;
    style.HaloWidth = 2;
    style.HaloColor = QColor(255, 250, 200);
    printLabel(document, QPointF(120, 150), QStringLiteral("Mill Lane"), style, Qt::black);
    return document.items().itemAt(QPoint(125, 158));
}

const LabelItem& labelOf(const TownDocument& document, ItemId id)
{
    return std::get<LabelItem>(*document.items().find(id));
}

const BuildingItem* buildingAt(const TownDocument& document, QPoint at)
{
    return std::get_if<BuildingItem>(document.items().find(document.items().itemAt(at)));
}

} // namespace

class TestSelectTool : public QObject {
    Q_OBJECT

private slots:
    // The ground under everything: a click picks it, a drag from it draws a band as over bare
    // town and leaves it where it is; once picked, a drag moves it.
    void theGroundIsPickedByAClickNeverDraggedByAccident()
    {
        SelectFixture f;
        TownDocument& document = f.window.document();
        QVERIFY(fillGround(document, QColor(90, 140, 60)));
        const std::vector<ItemId> before = document.items().ids();
        const ItemId ground = before.front();
        QVERIFY(std::holds_alternative<PathItem>(*document.items().find(ground)));
        const QImage town = document.image().copy();

        f.drag({20, 20}, {120, 120}); // from the grass round both houses
        QCOMPARE(document.image(), town);
        QCOMPARE(f.window.selection().ids().size(), std::size_t(2));
        QVERIFY(!f.window.selection().contains(ground));

        f.click({200, 150});
        QCOMPARE(f.window.selection().ids(), std::vector<ItemId>{ground});
        f.drag({200, 150}, {210, 150});
        QCOMPARE(document.undoText(), QStringLiteral("Move"));
    }

    void clickPicksTheTopmostAndShowsItOnTheOverlayOnly()
    {
        SelectFixture f;
        QCOMPARE(f.window.tools().current(), static_cast<Tool*>(&f.tool()));
        const QImage before = f.window.document().image().copy();
        const int steps = f.window.document().history().count();
        f.click({55, 55}); // both houses lie here; the blue one is on top
        QCOMPARE(f.window.selection().ids().size(), std::size_t(1));
        QCOMPARE(f.window.statusBar()->currentMessage(), QStringLiteral("Building at 50, 50"));
        QCOMPARE(f.frames(), 1);
        QVERIFY(f.window.menus().mDelete->isEnabled());
        f.click({42, 42}, Qt::ShiftModifier); // adds the red one
        QCOMPARE(f.window.statusBar()->currentMessage(), QStringLiteral("2 items"));
        QCOMPARE(f.frames(), 2);
        f.click({42, 42}, Qt::ShiftModifier); // and takes it out again
        QCOMPARE(f.window.selection().ids().size(), std::size_t(1));
        f.key(Qt::Key_Escape);
        QVERIFY(f.window.selection().ids().empty());
        QCOMPARE(f.frames(), 0);
        QVERIFY(!f.window.menus().mDelete->isEnabled());
        QVERIFY(f.window.document().image() == before); // selecting never touched the town
        QCOMPARE(f.window.document().history().count(), steps); // nor made an undo step
    }

    // A drag of a selected house moves it, shown as it goes, as one undo step; what it covered
    // shows again.
    void dragMovesTheSelectionAsOneStep()
    {
        SelectFixture f;
        const QImage before = f.window.document().image().copy();
        const int steps = f.window.document().history().count();
        f.drag({55, 55}, {155, 105});
        QCOMPARE(f.at(155, 105), kBlue);
        QCOMPARE(f.at(55, 55), kRed);      // the red house under it shows again
        QCOMPARE(f.at(65, 62), kGround);
        QCOMPARE(f.window.document().history().count(), steps + 1);
        QCOMPARE(f.window.document().undoText(), QStringLiteral("Move"));
        QCOMPARE(f.window.statusBar()->currentMessage(), QStringLiteral("Building at 150, 100"));
        f.window.menus().mUndo->trigger();
        QVERIFY(f.window.document().image() == before);
        f.window.menus().mRedo->trigger();
        QCOMPARE(f.at(155, 105), kBlue);
    }

    // The arrow keys move by a pixel, by ten with Shift; a band selects what lies inside it and
    // Delete takes it out as one step that undo brings back.
    void keysNudgeAndDeleteTheSelection()
    {
        SelectFixture f;
        f.click({55, 55});
        f.key(Qt::Key_Right);
        f.key(Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(f.window.statusBar()->currentMessage(), QStringLiteral("Building at 51, 60"));
        QCOMPARE(f.at(51 + 19, 60 + 15), kBlue);
        f.drag({5, 5}, {120, 120});
        QCOMPARE(f.window.selection().ids().size(), std::size_t(2));
        const QImage before = f.window.document().image().copy();
        f.window.menus().mDelete->trigger();
        QCOMPARE(f.at(45, 45), kGround);
        QCOMPARE(f.at(55, 65), kGround);
        QVERIFY(f.window.selection().ids().empty());
        QCOMPARE(f.window.document().undoText(), QStringLiteral("Delete"));
        f.window.menus().mUndo->trigger();
        QVERIFY(f.window.document().image() == before);
    }

    // Copy and paste land the copy centred at a town point, or beside the original without one;
    // Cut takes the item out; Bring to Front and Send to Back change what shows where they
    // overlap. Each is one undo step.
    void clipboardAndOrderCommands()
    {
        SelectFixture f;
        const MenuActions& menus = f.window.menus();
        QVERIFY(!menus.mPaste->isEnabled());
        f.click({55, 55});
        menus.mCopy->trigger();
        QVERIFY(menus.mPaste->isEnabled());
        f.paste(QPoint(200, 150)); // the blue house's frame 50..69 x 50..65 has its centre at 59, 57
        QCOMPARE(f.at(191, 143), kBlue);
        QCOMPARE(f.at(190, 143), kGround);
        QCOMPARE(f.window.document().undoText(), QStringLiteral("Paste"));
        QCOMPARE(f.window.statusBar()->currentMessage(), QStringLiteral("Building at 191, 143"));
        f.paste(std::nullopt);
        QCOMPARE(f.window.statusBar()->currentMessage(), QStringLiteral("Building at 60, 60"));
        QCOMPARE(f.at(79, 75), kBlue);

        f.click({42, 42}); // the red house
        menus.mBringToFront->trigger();
        QCOMPARE(f.at(55, 55), kRed);
        QCOMPARE(f.window.document().undoText(), QStringLiteral("Bring to Front"));
        QCOMPARE(f.window.selection().ids().size(), std::size_t(1)); // still selected under its new place
        menus.mSendToBack->trigger();
        QCOMPARE(f.at(55, 55), kBlue);
        f.window.menus().mUndo->trigger();
        QCOMPARE(f.at(55, 55), kRed);
        f.window.menus().mUndo->trigger();
        QCOMPARE(f.at(55, 55), kBlue);

        const QImage before = f.window.document().image().copy();
        f.click({42, 42});
        menus.mCut->trigger();
        QCOMPARE(f.at(42, 42), kGround);
        QCOMPARE(f.window.document().undoText(), QStringLiteral("Cut"));
        f.paste(QPoint(250, 20));
        QCOMPARE(f.at(250, 20), kRed);
        f.window.menus().mUndo->trigger();
        f.window.menus().mUndo->trigger();
        QVERIFY(f.window.document().image() == before);
    }

    // The Rotate menu and Mirror turn a selected building from its bitmap about its centre: the
    // same turn twice is that turn, never twice it. The current building is left alone.
    void rotateMenuAndMirrorTurnTheSelectedBuilding()
    {
        SelectFixture f;
        TownDocument& document = f.window.document();
        const QImage original = bitmap();
        stampPicture(document, QPoint(150, 100), turnedBuildingPicture(original, {}),
                     BuildingSource{original, {}, QStringLiteral("Red Tile House")});
        const QImage before = document.image().copy();
        f.click({160, 106});
        QCOMPARE(f.window.statusBar()->currentMessage(), QStringLiteral("Red Tile House at 150, 100"));
        QVERIFY(f.window.menus().mMirrorItem->isEnabled());
        const QImage paletteBuilding = f.window.palette().ImageListBuilding().keyed();

        const BuildingTurn quarter{90, TurnDirection::Clockwise, false};
        for (int again = 0; again < 2; ++again) {
            f.window.menus().mRotateDegrees[6]->trigger(); // 90 degrees clockwise
            const BuildingItem* turned = buildingAt(document, QPoint(161, 105));
            QVERIFY(turned);
            QCOMPARE(turned->turn, quarter);
            QCOMPARE(turned->picture, turnedBuildingPicture(original, quarter));
            QCOMPARE(turned->picture.size(), QSize(11, 24));
            QCOMPARE(turned->topLeft, QPoint(150 + 6, 100 - 6)); // the centre stays
        }
        QCOMPARE(document.undoText(), QStringLiteral("Turn"));
        f.window.menus().mMirrorItem->trigger();
        const BuildingItem* mirrored = buildingAt(document, QPoint(161, 105));
        QVERIFY(mirrored);
        QCOMPARE(mirrored->picture, turnedBuildingPicture(original, {90, TurnDirection::Clockwise, true}));
        QCOMPARE(f.window.palette().ImageListBuilding().keyed(), paletteBuilding);
        QCOMPARE(f.window.rotation().rotate_degrees, std::int16_t(90));
        for (int k = 0; k < 3; ++k)
            f.window.menus().mUndo->trigger();
        QVERIFY(document.image() == before);
    }

    // A double-click on a label asks for its text with the text shown; the new text is lettered
    // in the label's own look, and Text Color while it is selected recolours it, not the style.
    void labelTextAndColourChangeWhileSelected()
    {
        SelectFixture f;
        TownDocument& document = f.window.document();
        TextStyle style;
        printLabel(document, QPointF(120, 150), QStringLiteral("Mill Stret"), style, Qt::black);
        QString shown;
        f.scripted->modalAnswers.push_back([&](QDialog& dialog) -> int {
            auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("LabelText"));
            shown = box->text();
            box->setText(QStringLiteral("Mill Street"));
            dialog.findChild<QPushButton*>(QStringLiteral("OK"))->click();
            return QDialog::Accepted;
        });
        const QPoint onText(125, 158);
        f.window.router().press(pointerAt(onText, Qt::LeftButton));
        f.window.router().release(pointerAt(onText, Qt::LeftButton));
        f.window.router().doubleClick(pointerAt(onText, Qt::LeftButton));
        f.window.router().release(pointerAt(onText, Qt::LeftButton));
        QCOMPARE(shown, QStringLiteral("Mill Stret"));
        QCOMPARE(document.undoText(), QStringLiteral("Edit Label"));
        QCOMPARE(f.window.statusBar()->currentMessage(), QStringLiteral("Label \"Mill Street\" at 120, 150"));

        // The town now shows exactly what a label lettered so in the first place shows.
        TownDocument expected;
        placeTwoHouses(expected);
        printLabel(expected, QPointF(120, 150), QStringLiteral("Mill Street"), style, Qt::black);
        QVERIFY(document.image() == expected.image());

        const QColor shared = f.window.style().ForeColor;
        f.scripted->dialogAnswers.push_back([](CommonDialog& dialog) {
            dialog.Color = QColor(200, 0, 0);
            return true;
        });
        f.window.menus().mColor->trigger();
        QCOMPARE(document.undoText(), QStringLiteral("Label Color"));
        QCOMPARE(f.window.style().ForeColor, shared);
        const auto* label = std::get_if<LabelItem>(document.items().find(document.items().itemAt(onText)));
        QVERIFY(label);
        QCOMPARE(label->ink, QColor(200, 0, 0));
        f.window.menus().mUndo->trigger();
        f.window.menus().mUndo->trigger();
        QCOMPARE(std::get_if<LabelItem>(document.items().find(document.items().itemAt(onText)))->text,
                 QStringLiteral("Mill Stret"));
    }

    // The Rotate menu turns a selected label to the row's angle, Repeat Prev. Rotate to the same;
    // in every other tool the menu is the current building's, as it always was, and the label
    // stays. A label set along a curve is nothing the menu turns: alone, the menu is disabled.
    void rotateMenuTurnsSelectedLabelsOnlyFromTheSelectionTool_data()
    {
        QTest::addColumn<QString>("otherTool");
        QTest::newRow("building mode") << QStringLiteral("mSelect");
        QTest::newRow("drawing mode") << QStringLiteral("mDrawing");
        QTest::newRow("path tool") << QStringLiteral("mPath");
    }
    void rotateMenuTurnsSelectedLabelsOnlyFromTheSelectionTool()
    {
        QFETCH(QString, otherTool);
        SelectFixture f;
        TownDocument& document = f.window.document();
        const MenuActions& menus = f.window.menus();
        const ItemId label = placeLabel(document);
        const QImage before = document.image().copy();
        f.click({125, 158});
        QVERIFY(menus.mRotateDegrees[1]->isEnabled());
        menus.mRotateDegrees[1]->trigger(); // 45 degrees counterclockwise
        QCOMPARE(labelOf(document, label).angle, -45);
        menus.mRotateDegrees[6]->trigger(); // 90 degrees clockwise: not added to the 45
        QCOMPARE(labelOf(document, label).angle, 90);
        const QImage turned = labelOf(document, label).sheet;
        menus.mRotatePrev->trigger();
        QCOMPARE(labelOf(document, label).angle, 90);
        QVERIFY(labelOf(document, label).sheet == turned);
        QCOMPARE(document.undoText(), QStringLiteral("Turn"));
        for (int k = 0; k < 3; ++k)
            menus.mUndo->trigger();
        QVERIFY(document.image() == before);

        f.window.findChild<QAction*>(otherTool)->trigger();
        QVERIFY(!menus.mSelect->isChecked());
        QVERIFY(!f.window.selection().isEmpty());
        QVERIFY(menus.mRotateDegrees[6]->isEnabled());
        QVERIFY(menus.mRotatePrev->isEnabled());
        menus.mRotateDegrees[6]->trigger();
        menus.mRotatePrev->trigger();
        QCOMPARE(labelOf(document, label).angle, 0);
        QVERIFY(document.image() == before);

        menus.mSelect->trigger();
        QVERIFY(menus.mSelect->isChecked());
        LabelItem curved = labelOf(document, label);
        curved.curve = LabelCurve{{{110, 190}, {160, 170}, {210, 190}}, 0, false, 50, CurveSide::Centre, 0};
        QVERIFY(document.replaceItems({{label, *letteredAgain(document.size(), curved)}}, QStringLiteral("Label")));
        f.window.selection().set({label});
        QVERIFY(!menus.mRotateDegrees[6]->isEnabled());
        QVERIFY(!menus.mRotatePrev->isEnabled());
        f.window.selection().clear();
        QVERIFY(!menus.mRotateDegrees[6]->isEnabled());
    }

    // Double-clicking a label opens Edit Label on its text and angle: OK letters it again with
    // both in one step, Cancel leaves it; a label set along a curve keeps its angle, its spin box
    // disabled, while its text still changes.
    void editLabelWindowChangesTextAndAngle_data()
    {
        QTest::addColumn<bool>("curved");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("angle");
        QTest::newRow("text and angle") << false << true << QStringLiteral("Mill Street") << 37;
        QTest::newRow("angle only") << false << true << QStringLiteral("Mill Lane") << -120;
        QTest::newRow("cancel") << false << false << QStringLiteral("Mill Street") << 37;
        QTest::newRow("curved: text only") << true << true << QStringLiteral("Mill Street") << 37;
    }
    void editLabelWindowChangesTextAndAngle()
    {
        QFETCH(bool, curved);
        QFETCH(bool, ok);
        QFETCH(QString, text);
        QFETCH(int, angle);
        SelectFixture f;
        TownDocument& document = f.window.document();
        const ItemId id = placeLabel(document);
        if (curved) {
            LabelItem along = labelOf(document, id);
            along.curve = LabelCurve{{{110, 160}, {160, 150}, {210, 160}}, 0, false, 50, CurveSide::Centre, 0};
            QVERIFY(document.replaceItems({{id, *letteredAgain(document.size(), along)}}, QStringLiteral("Label")));
        }
        const LabelItem before = labelOf(document, id);
        const QImage town = document.image().copy();
        const QString stepBefore = document.undoText();
        const QPoint onText = itemFrame(TownItem(before)).center();
        QCOMPARE(document.items().itemAt(onText), id);

        QString title, shownText;
        int shownAngle = -1;
        bool angleEnabled = !curved;
        f.scripted->modalAnswers.push_back([&](QDialog& dialog) -> int {
            title = dialog.windowTitle();
            auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("LabelText"));
            auto* spin = dialog.findChild<QSpinBox*>(QStringLiteral("LabelAngle"));
            shownText = box->text();
            shownAngle = spin->value();
            angleEnabled = spin->isEnabled();
            box->setText(text);
            spin->setValue(angle);
            dialog.findChild<QPushButton*>(ok ? QStringLiteral("OK") : QStringLiteral("Cancel"))->click();
            return dialog.result();
        });
        f.window.router().press(pointerAt(onText, Qt::LeftButton));
        f.window.router().release(pointerAt(onText, Qt::LeftButton));
        f.window.router().doubleClick(pointerAt(onText, Qt::LeftButton));
        f.window.router().release(pointerAt(onText, Qt::LeftButton));
        QCOMPARE(title, QStringLiteral("Edit Label"));
        QCOMPARE(shownText, QStringLiteral("Mill Lane"));
        QCOMPARE(shownAngle, 0);
        QCOMPARE(angleEnabled, !curved);

        const LabelItem& now = labelOf(document, id);
        if (!ok) {
            QCOMPARE(document.undoText(), stepBefore);
            QVERIFY(now.sheet == before.sheet);
            return;
        }
        QCOMPARE(document.undoText(), QStringLiteral("Edit Label"));
        QCOMPARE(now.text, text);
        QCOMPARE(now.angle, curved ? 0 : angle);
        QCOMPARE(now.curve, before.curve);
        LabelItem expected = before;
        expected.text = text;
        expected.angle = now.angle;
        QVERIFY(now.sheet == letteredAgain(document.size(), expected)->sheet);
        QVERIFY(now.sheet != before.sheet);
        f.window.menus().mUndo->trigger();
        QCOMPARE(labelOf(document, id).text, QStringLiteral("Mill Lane"));
        QCOMPARE(labelOf(document, id).angle, 0);
        QVERIFY(document.image() == town);
    }
};

QTEST_MAIN(TestSelectTool)
#include "test_select_tool.moc"
