// Which tool gets the canvas's input, decided in one place by the tools' states; the undo steps
// the router opens and closes for the tools; and how the registry switches tools as their menu
// items are checked and unchecked.
#include "canvas/tool_registry.h"
#include "canvas/tool_router.h"
#include "canvas/town_canvas.h"
#include "support/core/town_fill.h"
#include "town/town_document.h"

#include <QAction>
#include <QRegularExpression>
#include <QTest>

using namespace burgolan;

namespace {

// A tool that records what reaches it, as "name event", and whose states a test sets.
struct FakeTool : Tool {
    FakeTool(QString name, QStringList& log) : name(std::move(name)), log(log) {}
    QString name;
    QStringList& log;
    bool waits = false;
    bool isBusy = false;
    bool drags = false;
    bool takesKeys = false;

    void note(const char* what) { log << name + QLatin1Char(' ') + QLatin1String(what); }
    void activate() override { note("on"); }
    void deactivate() override { note("off"); }
    void press(const ToolEvent&) override { note("press"); }
    void move(const ToolEvent&) override { note("move"); }
    void release(const ToolEvent&) override { note("release"); }
    bool keyPress(const ToolEvent&) override
    {
        note("key");
        return takesKeys;
    }
    void interrupt() override { note("interrupt"); }
    bool waiting() const override { return waits; }
    bool busy() const override { return isBusy; }
    bool dragging() const override { return drags; }
};

struct RoutedTools {
    QStringList log;
    FakeTool active{QStringLiteral("active"), log};
    FakeTool right{QStringLiteral("right"), log};
    FakeTool temporary{QStringLiteral("temporary"), log};
    FakeTool guard{QStringLiteral("guard"), log};
    FakeTool fallback{QStringLiteral("fallback"), log};
    TownCanvas canvas;
    TownDocument document;
    ToolRouter router{canvas, document};

    RoutedTools()
    {
        router.setActive(&active, &right);
        router.addTemporary(&temporary);
        router.setBusyGuard(&guard);
        router.setKeyFallback(&fallback);
    }
};

} // namespace

class TestToolRouting : public QObject {
    Q_OBJECT

private slots:
    void routesByState_data()
    {
        QTest::addColumn<QString>("event"); // press, move or release, and the button
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("waiting");
        QTest::addColumn<bool>("dragging");
        QTest::addColumn<QStringList>("expected");
        const QStringList none;
        QTest::newRow("move: dropped while busy") << "move" << true << true << true << none;
        QTest::newRow("move: a waiting label first") << "move" << false << true << true
                                                     << QStringList{"temporary move"};
        QTest::newRow("move: then a right drag") << "move" << false << false << true << QStringList{"right move"};
        QTest::newRow("move: then the active tool") << "move" << false << false << false
                                                    << QStringList{"active move"};
        QTest::newRow("left press: a waiting label ends the drag")
            << "left press" << false << true << false << QStringList{"temporary press", "active interrupt"};
        QTest::newRow("right press: to the label too")
            << "right press" << false << true << false << QStringList{"temporary press", "active interrupt"};
        QTest::newRow("right press: the right-button tool") << "right press" << true << false << false
                                                            << QStringList{"right press"};
        QTest::newRow("left press: the active tool") << "left press" << true << false << true
                                                     << QStringList{"active press"};
        QTest::newRow("middle press: the active tool") << "middle press" << false << false << false
                                                       << QStringList{"active press"};
        QTest::newRow("left release: the active tool, label or not")
            << "left release" << false << true << false << QStringList{"active release"};
        QTest::newRow("right release: the right-button tool, drag or not")
            << "right release" << false << false << false << QStringList{"right release"};
    }
    void routesByState()
    {
        QFETCH(QString, event);
        QFETCH(bool, busy);
        QFETCH(bool, waiting);
        QFETCH(bool, dragging);
        QFETCH(QStringList, expected);
        RoutedTools tools;
        tools.guard.isBusy = busy;
        tools.temporary.waits = waiting;
        tools.right.drags = dragging;
        const Qt::MouseButton button = event.startsWith(QStringLiteral("left"))    ? Qt::LeftButton
                                       : event.startsWith(QStringLiteral("right")) ? Qt::RightButton
                                       : event.startsWith(QStringLiteral("middle")) ? Qt::MiddleButton
                                                                                     : Qt::NoButton;
        const ToolEvent at = pointerAt(QPointF(10, 20), button);
        if (event.endsWith(QStringLiteral("press")))
            tools.router.press(at);
        else if (event.endsWith(QStringLiteral("release")))
            tools.router.release(at);
        else
            tools.router.move(at);
        QCOMPARE(tools.log, expected);
    }

    // Without a right-button tool the active tool takes every button (drawing mode).
    void activeToolAloneTakesEveryButton()
    {
        RoutedTools tools;
        tools.router.setActive(&tools.active);
        tools.right.drags = true;
        tools.router.press(pointerAt(QPointF(1, 1), Qt::RightButton));
        tools.router.move(pointerAt(QPointF(2, 2), Qt::NoButton, Qt::RightButton));
        tools.router.release(pointerAt(QPointF(2, 2), Qt::RightButton));
        QCOMPARE(tools.log, (QStringList{"active press", "active move", "active release"}));
    }

    // A waiting temporary tool has the first say (Escape drops a label waiting for its click).
    void keysGoToTheWaitingToolThenTheActiveToolThenTheFallback()
    {
        RoutedTools tools;
        tools.router.keyPress(keyEvent(Qt::Key_Space));
        tools.active.takesKeys = true;
        tools.router.keyPress(keyEvent(Qt::Key_Space));
        QCOMPARE(tools.log, (QStringList{"active key", "fallback key", "active key"}));
        tools.log.clear();
        tools.temporary.waits = true;
        tools.router.keyPress(keyEvent(Qt::Key_Escape));
        tools.temporary.takesKeys = true;
        tools.router.keyPress(keyEvent(Qt::Key_Escape));
        QCOMPARE(tools.log, (QStringList{"temporary key", "active key", "temporary key"}));
    }

    // Of two temporary tools, the one that waits takes the input; the one added first when both do.
    void theWaitingTemporaryToolTakesTheInput()
    {
        RoutedTools tools;
        FakeTool second{QStringLiteral("second"), tools.log};
        tools.router.addTemporary(&second);
        second.waits = true;
        tools.router.move(pointerAt(QPointF(1, 1), Qt::NoButton));
        tools.router.press(pointerAt(QPointF(1, 1), Qt::LeftButton));
        tools.router.release(pointerAt(QPointF(1, 1), Qt::LeftButton));
        tools.temporary.waits = true;
        tools.router.press(pointerAt(QPointF(2, 2), Qt::LeftButton));
        QCOMPARE(tools.log, (QStringList{"second move", "second press", "active interrupt", "active release",
                                         "temporary press", "active interrupt"}));
    }

    // Town points: the canvas point at 1:1, the town pixel under it at other zooms.
    void eventsCarryTheTownPoint()
    {
        QImage town(100, 100, QImage::Format_RGB32);
        town.fill(Qt::white);
        struct Where : Tool {
            ToolEvent last;
            void move(const ToolEvent& event) override { last = event; }
        } where;
        TownDocument document;
        document.replaceTown(town);
        TownCanvas canvas;
        canvas.showDocument(document);
        ToolRouter router(canvas, document);
        router.setActive(&where);
        router.move(pointerAt(QPointF(30.5, 41.25), Qt::NoButton));
        QCOMPARE(where.last.town, QPointF(30.5, 41.25));
        canvas.setZoom(2.0);
        router.move(pointerAt(QPointF(30.5, 41.25), Qt::NoButton));
        QCOMPARE(where.last.town, QPointF(15, 20));
        QCOMPARE(where.last.view, QPointF(30.5, 41.25));
    }

    // A drag is one step from its first press to its last release, named by the tool that took
    // the first press; a press that names none opens none; switching tools ends the step.
    void stepsFollowTheButtons()
    {
        struct Painter : Tool {
            TownDocument* document = nullptr;
            void press(const ToolEvent& event) override { paintAt(event); }
            void move(const ToolEvent& event) override { paintAt(event); }
            void paintAt(const ToolEvent& event)
            {
                if (event.button == Qt::MiddleButton)
                    return;
                test::fillArea(*document, QRect(event.view.toPoint(), QSize(2, 2)), Qt::black);
            }
            QString stepName(const ToolEvent& event) const override
            {
                return event.button == Qt::MiddleButton ? QString() : QStringLiteral("Paint");
            }
        } painter;
        QImage town(100, 100, QImage::Format_RGB32);
        town.fill(Qt::white);
        TownCanvas canvas;
        TownDocument document;
        document.replaceTown(town);
        painter.document = &document;
        ToolRouter router(canvas, document);
        router.setActive(&painter);

        router.press(pointerAt(QPointF(10, 10), Qt::LeftButton));
        router.move(pointerAt(QPointF(20, 10), Qt::NoButton, Qt::LeftButton));
        router.press(pointerAt(QPointF(30, 10), Qt::RightButton));
        router.release(pointerAt(QPointF(30, 10), Qt::LeftButton));
        QVERIFY(document.editOpen()); // the right button is still held
        router.move(pointerAt(QPointF(40, 10), Qt::NoButton, Qt::RightButton));
        router.release(pointerAt(QPointF(40, 10), Qt::RightButton));
        QVERIFY(!document.editOpen());
        QCOMPARE(document.history().count(), 1);
        QCOMPARE(document.undoText(), QStringLiteral("Paint"));

        router.press(pointerAt(QPointF(50, 50), Qt::MiddleButton));
        QVERIFY(!document.editOpen());
        router.release(pointerAt(QPointF(50, 50), Qt::MiddleButton));

        router.press(pointerAt(QPointF(60, 60), Qt::LeftButton));
        QVERIFY(document.editOpen());
        router.setActive(&painter);
        QVERIFY(!document.editOpen());
        QCOMPARE(document.history().count(), 2);
    }

    // Checking an item switches to its tool; unchecking it, or checking another, switches on.
    void registrySwitchesWithTheItems()
    {
        RoutedTools tools;
        FakeTool building(QStringLiteral("building"), tools.log);
        FakeTool drawing(QStringLiteral("drawing"), tools.log);
        FakeTool eraser(QStringLiteral("eraser"), tools.log);
        QAction drawingItem, eraserItem;
        ToolRegistry registry(tools.router, nullptr);
        registry.setDefaultTool(&building, &tools.right);
        registry.registerTool(&drawing, &drawingItem);
        registry.registerTool(&eraser, &eraserItem);
        QVERIFY(drawingItem.isCheckable());
        QCOMPARE(registry.current(), &building);

        drawingItem.trigger();
        QCOMPARE(registry.current(), &drawing);
        QCOMPARE(tools.router.active(), &drawing);
        eraserItem.trigger();
        QVERIFY(!drawingItem.isChecked());
        QCOMPARE(registry.current(), &eraser);
        eraserItem.setChecked(false); // a tool window closing unchecks its item
        QCOMPARE(registry.current(), &building);
        QCOMPARE(tools.router.active(), &building);

        // The right-button tool belongs to the default tool alone.
        tools.right.drags = true;
        tools.log.clear();
        tools.router.move(pointerAt(QPointF(1, 1), Qt::NoButton));
        drawingItem.trigger();
        tools.router.move(pointerAt(QPointF(1, 1), Qt::NoButton));
        QCOMPARE(tools.log.first(), QStringLiteral("right move"));
        QCOMPARE(tools.log.last(), QStringLiteral("drawing move"));

        // Every switch turns the old tool off before the new one on.
        const QStringList switches = tools.log.filter(QRegularExpression(QStringLiteral(" (on|off)$")));
        QCOMPARE(switches, (QStringList{"building off", "drawing on"}));
    }
};

QTEST_MAIN(TestToolRouting)
#include "test_tool_routing.moc"
