// Undo and Redo as a user meets them: every kind of edit is one step that Edit > Undo takes back
// bit for bit and Edit > Redo puts back, the captions name the step, the saved state is the
// unchanged state, and New Town and Open Town start a fresh history.
#include "app/main_window.h"
#include "canvas/town_canvas.h"
#include "palette/building_palette.h"
#include "palette/load_building_list.h"
#include "support/canvas_mouse.h"
#include "support/list_fixture.h"
#include "support/open_wait.h"
#include "support/scripted_platform.h"
#include "tools/text_label.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace burgolan;
using namespace burgolan::test;

namespace {

using Edit = std::function<void(MainWindow&)>;

QWidget* canvasOf(MainWindow& window)
{
    return window.PictureTown();
}

// Press and release fall on one point with no move between them, so the canvas sees a single
// click. The table below expects that to be a Stamp, where a drag becomes a Scatter.
void clickAt(MainWindow& window, QPoint at)
{
    mousePress(canvasOf(window), at, Qt::LeftButton);
    mouseRelease(canvasOf(window), at, Qt::LeftButton);
}

void scatterDrag(MainWindow& window)
{
    QWidget* canvas = canvasOf(window);
    mousePress(canvas, {40, 40}, Qt::LeftButton);
    // The drag makes 61 moves, from (40, 50) to (400, 140), and the last one lands on the release
    // point. The whole of it must end up as one undo step.
    for (int x = 40; x <= 400; x += 6)
        mouseMove(canvas, {x, 40 + x / 4}, Qt::LeftButton);
    mouseRelease(canvas, {400, 140}, Qt::LeftButton);
}

// A brush stroke in drawing mode: `buttons` are pressed in order, the pointer moves with all of
// them held, and they are released in reverse order.
Edit brushStroke(QList<Qt::MouseButton> buttons)
{
    // The buttons are captured by value because the returned function is stored in the data table
    // and runs long after this call has ended.
    return [buttons](MainWindow& window) {
        window.menus().mDrawing->trigger();
        QWidget* canvas = canvasOf(window);
        Qt::MouseButtons held;
        for (Qt::MouseButton button : buttons) {
            // Qt counts a button as held in its own press event but no longer in its own release
            // event. So it is added before the press here and removed before the release below.
            held |= button;
            mousePress(canvas, {100, 100}, button, held);
        }
        // The pointer goes from (100, 110) to (220, 122), the point where the buttons are then
        // released.
        for (int x = 100; x <= 220; x += 10)
            mouseMove(canvas, {x, 100 + x / 10}, held);
        for (auto it = buttons.crbegin(); it != buttons.crend(); ++it) {
            held &= ~Qt::MouseButtons(*it);
            mouseRelease(canvas, {220, 122}, *it, held);
        }
    };
}

void placeLabel(MainWindow& window)
{
    // The text must be pending before the click, which then places a label instead of stamping a
    // building.
    window.labels().pending_text = QStringLiteral("Market Square");
    clickAt(window, {150, 60});
}

} // namespace

// Each test builds its own window, so its history begins empty. The list fixture belongs to the
// test object and is shared by all the tests, and loadPalette() writes the same files into it
// again each time.
class TestUndoRedo : public QObject {
    Q_OBJECT

    ListFixture fixture_;

    void loadPalette(MainWindow& window)
    {
        fixture_.writeBitmap(QStringLiteral("a.bmp"), {24, 16}, Qt::darkRed);
        fixture_.writeBitmap(QStringLiteral("b.bmp"), {18, 20}, Qt::darkBlue);
        fixture_.writeList(QStringLiteral("list.txt"), {listLine(QStringLiteral("A"), QStringLiteral("a.bmp")),
                                                        listLine(QStringLiteral("B"), QStringLiteral("b.bmp"))});
        // The folder and file have to be set before the load, which is given nothing but the
        // palette to find the list by.
        window.palette().list_folder = fixture_.folder();
        window.palette().list_file = fixture_.path(QStringLiteral("list.txt"));
        load_building_list(window.palette());
    }

    static QImage town(MainWindow& window)
    {
        // A deep copy, so that later edits to the canvas image cannot reach the snapshot they are
        // compared with.
        return window.PictureTown()->image().copy();
    }

private slots:
    void everyEditIsOneStep_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QString>("step");
        // The cast to Edit is needed because a data row must hold exactly the column's type, and a
        // bare lambda has a type of its own. brushStroke() already returns an Edit.
        QTest::newRow("stamp") << Edit([](MainWindow& w) { clickAt(w, {60, 50}); }) << QStringLiteral("Stamp");
        QTest::newRow("scatter drag") << Edit(scatterDrag) << QStringLiteral("Scatter");
        QTest::newRow("brush, left") << brushStroke({Qt::LeftButton}) << QStringLiteral("Brush Stroke");
        QTest::newRow("brush, right") << brushStroke({Qt::RightButton}) << QStringLiteral("Brush Stroke");
        QTest::newRow("brush, middle") << brushStroke({Qt::MiddleButton}) << QStringLiteral("Brush Stroke");
        // The second button goes down while the first is held. The stroke must stay one step
        // rather than split at the second press or the first release.
        QTest::newRow("brush, left then right")
            << brushStroke({Qt::LeftButton, Qt::RightButton}) << QStringLiteral("Brush Stroke");
        QTest::newRow("label") << Edit(placeLabel) << QStringLiteral("Label");
    }
    void everyEditIsOneStep()
    {
        QFETCH(Edit, edit);
        QFETCH(QString, step);
        // Declared before the window so that it is destroyed after it, and the window has the
        // scripted platform for its whole life.
        ScopedScriptedPlatform scripted;
        MainWindow window;
        loadPalette(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const MenuActions& menus = window.menus();
        // A window with a loaded palette has no step yet: loading the list is not an edit.
        QVERIFY(!menus.mUndo->isEnabled());
        QCOMPARE(menus.mUndo->text(), QStringLiteral("&Undo"));
        const QImage before = town(window);

        edit(window);
        const QImage after = town(window);
        // Without a visible change, comparing the town before and after Undo would prove nothing.
        QVERIFY(after != before);
        QVERIFY(window.document().isChanged());
        QVERIFY(menus.mUndo->isEnabled());
        // The caption is the plain one plus the step's name, for example "&Undo Brush Stroke". It
        // returns to the plain form when nothing is left to undo.
        QCOMPARE(menus.mUndo->text(), QStringLiteral("&Undo ") + step);

        menus.mUndo->trigger();
        QCOMPARE(town(window), before);
        QVERIFY(!window.document().isChanged()); // back at the start: nothing to save
        QVERIFY(!menus.mUndo->isEnabled());      // the whole edit was one step
        QVERIFY(menus.mRedo->isEnabled());
        QCOMPARE(menus.mRedo->text(), QStringLiteral("&Redo ") + step);
        // Undo must leave no preview on the overlay, which would otherwise cover the restored
        // town.
        QVERIFY(window.PictureTown()->overlay().items().empty());

        menus.mRedo->trigger();
        QCOMPARE(town(window), after);
        QVERIFY(window.document().isChanged());
        QVERIFY(!menus.mRedo->isEnabled());
        QCOMPARE(menus.mRedo->text(), QStringLiteral("&Redo"));
        // The edit, Undo and Redo must all run without raising a message.
        QVERIFY(scripted->messages.empty());
    }

    void shortcutsAreTheUsualOnes()
    {
        MainWindow window;
        const MenuActions& menus = window.menus();
        QCOMPARE(menus.mUndo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
        QCOMPARE(menus.mRedo->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                                                QKeySequence(QStringLiteral("Ctrl+Y"))}));
        // Edit sits between File and Tools.
        QStringList order;
        for (QAction* action : window.menuBar()->actions())
            order << action->text();
        // Only the first three menus are compared, so others may follow Tools without breaking
        // this.
        QCOMPARE(order.mid(0, 3), (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&Tools")}));
    }

    // Undoing back to what the file holds leaves nothing to save; a failed save moves nothing.
    void savedStateIsTheUnchangedState()
    {
        ScopedScriptedPlatform scripted;
        QTemporaryDir dir;
        MainWindow window;
        loadPalette(window);
        const MenuActions& menus = window.menus();
        // The first of two stamps. The save comes between them, so the saved state has one step
        // before it and one after it in the history.
        clickAt(window, {30, 30});
        const QString path = dir.filePath(QStringLiteral("town.bmp"));
        scripted->chooseFile(path);
        menus.mSaveAs->trigger();
        QVERIFY(!window.document().isChanged());
        const QImage saved = town(window);

        clickAt(window, {90, 30});
        QVERIFY(window.document().isChanged());
        // Saving where it cannot be written: the warning, and the same changed state and history.
        scripted->chooseFile(dir.filePath(QStringLiteral("missing/town.bmp")));
        menus.mSaveAs->trigger();
        // Exactly one message, the warning. The count is checked again further down to show
        // whether closing asked a question.
        QCOMPARE(scripted->messages.size(), size_t(1));
        QCOMPARE(scripted->messages[0].title, QStringLiteral("Save Warning"));
        QVERIFY(window.document().isChanged());
        // The failed save must not take over the new name either: the document still belongs to
        // the file written first.
        QCOMPARE(window.document().fileName(), path);

        menus.mUndo->trigger();
        QCOMPARE(town(window), saved);
        QVERIFY(!window.document().isChanged());
        window.close(); // no question: the file holds the town
        QCOMPARE(scripted->messages.size(), size_t(1));

        // The accepted close hid the window. It is shown again so that its visibility at the end
        // can tell whether the second close was refused.
        window.show();
        menus.mRedo->trigger();
        QVERIFY(window.document().isChanged());
        menus.mUndo->trigger();
        // The first Undo reaches the saved state and the second goes past it. The town is then as
        // it was at the start, yet it counts as changed, because the file holds the first stamp.
        menus.mUndo->trigger(); // before the save
        QVERIFY(window.document().isChanged());
        // The answer is queued before close(), which asks its question and needs the reply while
        // it runs. False means staying in the program.
        scripted->questionAnswers.push_back(false);
        window.close();
        QCOMPARE(scripted->messages.size(), size_t(2));
        QCOMPARE(scripted->messages[1].text, QStringLiteral("Changes have been made.\r\nAre you sure you want to Exit?"));
        QVERIFY(window.isVisible());
    }

    void newAndOpenTownStartAFreshHistory_data()
    {
        QTest::addColumn<bool>("open");
        QTest::newRow("new town") << false;
        QTest::newRow("open town") << true;
    }
    void newAndOpenTownStartAFreshHistory()
    {
        QFETCH(bool, open);
        ScopedScriptedPlatform scripted;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("other.bmp"));
        // The sizes 50 by 40 and 70 by 30 differ from each other, so the size check shows which
        // town has arrived.
        QImage other(50, 40, QImage::Format_RGB32);
        other.fill(Qt::darkGreen);
        QVERIFY(other.save(path, "BMP"));
        MainWindow window;
        loadPalette(window);
        const MenuActions& menus = window.menus();
        clickAt(window, {30, 30});
        clickAt(window, {60, 30});
        // Two stamps and one Undo leave a step on each side, so the test can see both the undo and
        // the redo part of the history being dropped.
        menus.mUndo->trigger();
        QVERIFY(menus.mUndo->isEnabled() && menus.mRedo->isEnabled());

        // One stamp is still in the town, so replacing it raises the question about unsaved
        // changes. True lets the replacement go on.
        scripted->questionAnswers.push_back(true);
        if (open) {
            scripted->chooseFile(path);
            menus.mOpen->trigger();
            // Opening may finish after the action returns, so it is waited for. The new town is
            // checked straight after its action.
            QVERIFY(waitForOpen(window));
        } else {
            scripted->modalAnswers.push_back([](QDialog& dialog) {
                dialog.findChild<QLineEdit*>(QStringLiteral("HorizPixels"))->setText(QStringLiteral("70"));
                dialog.findChild<QLineEdit*>(QStringLiteral("VertPixels"))->setText(QStringLiteral("30"));
                dialog.findChild<QPushButton*>(QStringLiteral("OK"))->click();
                // Returns what the click on OK made of the dialog rather than a fixed Accepted, so
                // input that the dialog turned down would not pass as accepted.
                return dialog.result();
            });
            menus.mNew->trigger();
        }
        QCOMPARE(window.document().size(), open ? QSize(50, 40) : QSize(70, 30));
        QVERIFY(!menus.mUndo->isEnabled());
        QVERIFY(!menus.mRedo->isEnabled());
        QCOMPARE(menus.mUndo->text(), QStringLiteral("&Undo"));
        QVERIFY(!window.document().isChanged());
        // Disabled actions alone could hide steps that are still stored; zero bytes shows that the
        // old history has been released.
        QCOMPARE(window.document().historyBytes(), 0);
    }
};

// Supplies main() with a QApplication and runs the private slots; a slot whose name ends in _data
// only fills the table for the test it is named after.
QTEST_MAIN(TestUndoRedo)
#include "test_undo_redo.moc"
