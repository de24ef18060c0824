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
#include "support/scripted_platform.h"
#include "tools/select_tool.h"
#include "town/town_painter.h"

#include <QAction>
#include <QStatusBar>
#include <QtTest>

using namespace burgolan;
using namespace burgolan::test;

namespace {

const QRgb kGround = qRgb(230, 220, 190);
const QRgb kRed = qRgb(200, 30, 30);
const QRgb kBlue = qRgb(30, 30, 200);

QImage house(QRgb colour)
{
    QImage picture(20, 16, QImage::Format_ARGB32_Premultiplied);
    picture.fill(colour);
    return picture;
}

struct SelectFixture {
    ScopedScriptedPlatform scripted;
    MainWindow window;
    SelectFixture()
    {
        QImage town(300, 200, QImage::Format_RGB32);
        town.fill(kGround);
        window.document().replaceTown(std::move(town), {}, kGround);
        stampPicture(window.document(), QPoint(40, 40), house(kRed));
        stampPicture(window.document(), QPoint(50, 50), house(kBlue)); // over the red one's corner
        window.menus().mSelect->trigger();
    }
    SelectTool& tool() { return window.selector(); }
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
    void key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        ToolEvent event = keyEvent(key);
        event.modifiers = modifiers;
        window.router().keyPress(event);
    }
    int frames() const
    {
        int count = 0;
        for (const OverlayItem& item : window.PictureTown()->overlay().items())
            count += item.kind == OverlayItem::Kind::Frame ? 1 : 0;
        return count;
    }
};

} // namespace

class TestSelectTool : public QObject {
    Q_OBJECT

private slots:
    void clickPicksTheTopmostAndShowsItOnTheOverlayOnly()
    {
        SelectFixture f;
        QCOMPARE(f.window.tools().current(), static_cast<Tool*>(&f.tool()));
        const QImage before = f.window.document().image().copy();
        const int steps = f.window.document().history().count();
        f.click({55, 55}); // both houses lie here; the blue one is on top
        QCOMPARE(f.tool().selection().size(), std::size_t(1));
        QCOMPARE(f.window.statusBar()->currentMessage(), QStringLiteral("Building at 50, 50"));
        QCOMPARE(f.frames(), 1);
        QVERIFY(f.window.menus().mDelete->isEnabled());
        f.click({42, 42}, Qt::ShiftModifier); // adds the red one
        QCOMPARE(f.window.statusBar()->currentMessage(), QStringLiteral("2 items"));
        QCOMPARE(f.frames(), 2);
        f.click({42, 42}, Qt::ShiftModifier); // and takes it out again
        QCOMPARE(f.tool().selection().size(), std::size_t(1));
        f.key(Qt::Key_Escape);
        QVERIFY(f.tool().selection().empty());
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
        QCOMPARE(f.tool().selection().size(), std::size_t(2));
        const QImage before = f.window.document().image().copy();
        f.window.menus().mDelete->trigger();
        QCOMPARE(f.at(45, 45), kGround);
        QCOMPARE(f.at(55, 65), kGround);
        QVERIFY(f.tool().selection().empty());
        QCOMPARE(f.window.document().undoText(), QStringLiteral("Delete"));
        f.window.menus().mUndo->trigger();
        QVERIFY(f.window.document().image() == before);
    }
};

QTEST_MAIN(TestSelectTool)
#include "test_select_tool.moc"
