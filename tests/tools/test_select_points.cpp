// The selection tool edits a selected path's points: handles on the overlay (never in the town)
// take presses within six screen pixels at any zoom, a handle's drag moves its point live as one
// undo step, a click on the curve puts a point in and a drag there moves the path, and a picked
// point takes Delete and the arrow keys from the selection until something else is clicked.
#include "app/main_window.h"
#include "app/menu_actions.h"
#include "canvas/canvas_overlay.h"
#include "canvas/tool_router.h"
#include "canvas/town_canvas.h"
#include "support/core/two_houses.h"
#include "support/scripted_platform.h"
#include "town/items/path_item.h"
#include "town/town_document.h"

#include <QAction>
#include <QLineF>
#include <QSignalSpy>
#include <QtTest>

using namespace burgolan;
using namespace burgolan::test;

namespace {

PathItem road(std::vector<QPointF> points = {{100, 150}, {160, 110}, {220, 150}, {280, 120}}, bool closed = false)
{
    PathItem path;
    path.points = std::move(points);
    path.closed = closed;
    path.style.width = 6;
    path.style.colour = QColor(120, 90, 60);
    path.style.edgeWidth = 1;
    return reshaped(path);
}

// The two houses' town with a road over it, the selection tool in use.
struct PathFixture {
    ScopedScriptedPlatform scripted;
    MainWindow window;
    TwoHouses houses;
    ItemId path = 0;

    explicit PathFixture(const PathItem& item = road())
    {
        houses = placeTwoHouses(window.document());
        path = window.document().addItem(item);
        window.menus().mSelect->trigger();
    }
    TownDocument& document() { return window.document(); }
    const PathItem& item() { return std::get<PathItem>(*document().items().find(path)); }
    const std::vector<QPointF>& points() { return item().points; }
    // A point the curve runs through, halfway along span `span`.
    QPointF onCurve(std::size_t span)
    {
        const std::vector<QPointF>& line = item().shape->spans.at(span).line;
        return line[line.size() / 2];
    }
    const CanvasOverlay& overlay() const { return window.PictureTown()->overlay(); }
    int picked() const
    {
        const std::optional<std::size_t> picked = overlay().pickedHandle();
        return picked ? int(*picked) : -1;
    }
    int steps() { return document().history().count(); }

    void press(QPointF at, Qt::KeyboardModifiers modifiers = {})
    {
        window.router().press(pointerAt(at, Qt::LeftButton, {}, modifiers));
    }
    void moveTo(QPointF at) { window.router().move(pointerAt(at, Qt::NoButton, Qt::LeftButton)); }
    void release(QPointF at, Qt::KeyboardModifiers modifiers = {})
    {
        window.router().release(pointerAt(at, Qt::LeftButton, {}, modifiers));
    }
    void click(QPointF at, Qt::KeyboardModifiers modifiers = {})
    {
        press(at, modifiers);
        release(at, modifiers);
    }
    void drag(QPointF from, QPointF to)
    {
        press(from);
        moveTo((from + to) / 2);
        moveTo(to);
        release(to);
    }
    void key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        ToolEvent event = keyEvent(key);
        event.modifiers = modifiers;
        window.router().keyPress(event);
    }
    // Selects the road alone with a click on its curve.
    void selectRoad()
    {
        click(onCurve(0) == points().front() ? onCurve(1) : onCurve(0));
        QCOMPARE(window.selection().ids(), std::vector<ItemId>{path});
    }
};

bool near(QPointF a, QPointF b)
{
    return QLineF(a, b).length() < 1e-6;
}

QPoint houseAt(const TownDocument& document, ItemId id)
{
    return std::get<BuildingItem>(*document.items().find(id)).topLeft;
}

} // namespace

class TestSelectPoints : public QObject {
    Q_OBJECT

private slots:
    // The handles show the selected paths' points, only while the selection tool is in use and
    // only on the overlay; the click that selects a path puts no point in.
    void handlesFollowTheSelectedPathsWhileTheToolIsInUse()
    {
        PathFixture f;
        const QImage before = f.document().image().copy();
        const int steps = f.steps();
        const std::vector<QPointF> points = f.points();
        QVERIFY(f.overlay().handles().empty());
        f.selectRoad();
        QCOMPARE(f.points(), points);
        QCOMPARE(f.overlay().handles(), points);
        QCOMPARE(f.picked(), -1);
        f.click({55, 55}); // the blue house alone: no handles
        QVERIFY(f.overlay().handles().empty());
        f.click(f.onCurve(1), Qt::ShiftModifier);
        QCOMPARE(f.window.selection().ids().size(), std::size_t(2));
        QCOMPARE(f.overlay().handles(), points);
        f.window.menus().mEraser->trigger();
        QVERIFY(f.overlay().handles().empty());
        QCOMPARE(f.window.selection().ids().size(), std::size_t(2));
        f.window.menus().mSelect->trigger();
        QCOMPARE(f.overlay().handles(), points);
        QVERIFY(f.document().image() == before);
        QCOMPARE(f.steps(), steps);
    }

    void handleTakesAPressWithinSixScreenPixels_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("off"); // screen pixels left of the first point
        QTest::addColumn<bool>("taken");

        QTest::newRow("1:1, 5 pixels off") << 1.0 << 5.0 << true;
        QTest::newRow("1:1, 8 pixels off") << 1.0 << 8.0 << false;
        QTest::newRow("zoomed in, 5 pixels off") << 4.0 << 5.0 << true;
        QTest::newRow("zoomed in, 8 pixels off") << 4.0 << 8.0 << false;
        QTest::newRow("zoomed out, 5 pixels off") << 0.5 << 5.0 << true;
        QTest::newRow("zoomed out, 8 pixels off") << 0.5 << 8.0 << false;
    }

    // A drag from the press moves the first point alone when the handle took it, and keeps the
    // path's shape otherwise (the press was the selection's).
    void handleTakesAPressWithinSixScreenPixels()
    {
        QFETCH(double, zoom);
        QFETCH(double, off);
        QFETCH(bool, taken);
        PathFixture f;
        f.selectRoad();
        const std::vector<QPointF> points = f.points();
        f.window.PictureTown()->setZoom(zoom);
        const QPointF from = points.front() * zoom - QPointF(off, 0);
        f.drag(from, from + QPointF(0, 12));
        if (taken) {
            std::vector<QPointF> moved = points;
            moved.front() += QPointF(0, 12 / zoom);
            QCOMPARE(f.points(), moved);
            QCOMPARE(f.picked(), 0);
        } else {
            QCOMPARE(f.points().size(), points.size());
            QCOMPARE(f.points()[1] - f.points()[0], points[1] - points[0]);
            QCOMPARE(f.picked(), -1);
        }
    }

    // The path follows the point as it is dragged, drawn again only around the spans that point
    // shapes (a span further along also moves its dashes, one before it does not); the drag is one step, whose undo gives back the town bit for bit and whose
    // redo is the town the moved path would make if added fresh.
    void pointDragMovesThePathLiveAsOneStep()
    {
        PathFixture f;
        f.selectRoad();
        const QImage before = f.document().image().copy();
        const int steps = f.steps();
        const std::vector<QPointF> points = f.points();
        const QPoint farSpan = f.onCurve(0).toPoint(); // the last point does not shape the first span
        QSignalSpy changed(&f.document(), &TownDocument::changed);
        f.press(points[3]);
        f.moveTo(points[3] + QPointF(5, -10));
        QCOMPARE(f.points()[3], points[3] + QPointF(5, -10));
        QVERIFY(f.document().image() != before);
        QCOMPARE(f.overlay().handles(), f.points());
        f.moveTo(points[3] + QPointF(15, -20));
        f.release(points[3] + QPointF(15, -20));
        QVERIFY(!changed.isEmpty());
        for (const QList<QVariant>& rect : changed)
            QVERIFY(!rect.at(0).toRect().contains(farSpan));

        std::vector<QPointF> moved = points;
        moved[3] += QPointF(15, -20);
        QCOMPARE(f.points(), moved);
        QCOMPARE(f.steps(), steps + 1);
        QCOMPARE(f.document().undoText(), QStringLiteral("Move Point"));
        QCOMPARE(f.overlay().handles(), moved);
        QCOMPARE(f.picked(), 3);
        const QImage after = f.document().image().copy();

        f.window.menus().mUndo->trigger();
        QVERIFY(f.document().image() == before);
        QCOMPARE(f.points(), points);
        QCOMPARE(f.overlay().handles(), points);
        f.window.menus().mRedo->trigger();
        TownDocument fresh;
        placeTwoHouses(fresh);
        PathItem movedRoad = road();
        movedRoad.points = moved;
        fresh.addItem(reshaped(movedRoad));
        QVERIFY(f.document().image() == fresh.image());
        QVERIFY(after == fresh.image());
    }

    // A click on a selected path's curve puts a point in after its span's first point and picks
    // it, "Add Point"; a drag from the curve moves the whole path, "Move", and lets the pick go.
    void clickOnTheCurveAddsAPointAndADragThereMovesThePath()
    {
        PathFixture f;
        f.selectRoad();
        const std::vector<QPointF> points = f.points();
        const int steps = f.steps();
        const QPointF at = f.onCurve(1);
        f.click(at);
        QCOMPARE(f.points().size(), points.size() + 1);
        QVERIFY(near(f.points()[2], at));
        QCOMPARE(f.points()[1], points[1]);
        QCOMPARE(f.points()[3], points[2]);
        QCOMPARE(f.steps(), steps + 1);
        QCOMPARE(f.document().undoText(), QStringLiteral("Add Point"));
        QCOMPARE(f.picked(), 2);
        QCOMPARE(f.overlay().handles(), f.points());

        const std::vector<QPointF> grown = f.points();
        const QPointF from = f.onCurve(0);
        f.drag(from, from + QPointF(10, 5));
        QCOMPARE(f.steps(), steps + 2);
        QCOMPARE(f.document().undoText(), QStringLiteral("Move"));
        QCOMPARE(f.points().size(), grown.size());
        for (std::size_t k = 0; k < grown.size(); ++k)
            QCOMPARE(f.points()[k], grown[k] + QPointF(10, 5));
        QCOMPARE(f.picked(), -1);

        f.window.menus().mUndo->trigger();
        f.window.menus().mUndo->trigger();
        QCOMPARE(f.points(), points);
    }

    // With a point picked the arrows move it alone, by one pixel or ten with Shift, and Delete
    // takes it out; without one they work on the whole selection as before.
    void arrowsAndDeleteWorkOnThePickedPoint()
    {
        PathFixture f;
        f.selectRoad();
        f.click({55, 55}, Qt::ShiftModifier); // the blue house too
        const std::vector<QPointF> points = f.points();
        const int steps = f.steps();
        f.click(points[2]);
        QCOMPARE(f.picked(), 2);
        QCOMPARE(f.steps(), steps); // picking changed nothing
        f.key(Qt::Key_Right);
        f.key(Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(f.points()[2], points[2] + QPointF(1, -10));
        QCOMPARE(houseAt(f.document(), f.houses.blue), QPoint(50, 50));
        QCOMPARE(f.steps(), steps + 2);
        QCOMPARE(f.document().undoText(), QStringLiteral("Move Point"));

        f.key(Qt::Key_Delete);
        QCOMPARE(f.points(), (std::vector<QPointF>{points[0], points[1], points[3]}));
        QCOMPARE(f.document().undoText(), QStringLiteral("Delete Point"));
        QCOMPARE(f.picked(), -1);
        QCOMPARE(f.window.selection().ids().size(), std::size_t(2));

        f.key(Qt::Key_Right);
        QCOMPARE(houseAt(f.document(), f.houses.blue), QPoint(51, 50));
        QCOMPARE(f.points()[0], points[0] + QPointF(1, 0));
        f.key(Qt::Key_Delete);
        QVERIFY(!f.document().items().find(f.path));
        QVERIFY(!f.document().items().find(f.houses.blue));
        QCOMPARE(f.document().undoText(), QStringLiteral("Delete"));
    }

    void deleteAtTheFewestPointsTakesThePath_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("kept");

        QTest::newRow("open, three points") << 3 << false << true;
        QTest::newRow("open, two points") << 2 << false << false;
        QTest::newRow("closed, four points") << 4 << true << true;
        QTest::newRow("closed, three points") << 3 << true << false;
    }

    // Edit > Delete, which has the Delete key, takes the picked point while the path keeps
    // enough to draw, and the path when it would not; undo brings back all of it.
    void deleteAtTheFewestPointsTakesThePath()
    {
        QFETCH(int, count);
        QFETCH(bool, closed);
        QFETCH(bool, kept);
        const std::vector<QPointF> all{{100, 150}, {160, 110}, {220, 150}, {160, 185}};
        const std::vector<QPointF> points(all.begin(), all.begin() + count);
        PathFixture f(road(points, closed));
        f.selectRoad();
        const QImage before = f.document().image().copy();
        f.click(points[1]);
        QCOMPARE(f.picked(), 1);
        f.window.menus().mDelete->trigger();
        const TownItem* left = f.document().items().find(f.path);
        QCOMPARE(left != nullptr, kept);
        if (kept) {
            std::vector<QPointF> shorter = points;
            shorter.erase(shorter.begin() + 1);
            QCOMPARE(f.points(), shorter);
            QCOMPARE(f.document().undoText(), QStringLiteral("Delete Point"));
        } else {
            QCOMPARE(f.document().undoText(), QStringLiteral("Delete"));
        }
        f.window.menus().mUndo->trigger();
        QCOMPARE(f.points(), points);
        QVERIFY(f.document().image() == before);
    }

    // The pick lasts only while the selection does: a click elsewhere, another item, Escape or
    // Select All let it go, and then the arrows move the selection.
    void clickingElsewhereLetsThePickGo()
    {
        PathFixture f;
        f.selectRoad();
        const std::vector<QPointF> points = f.points();
        f.click(points[1]);
        QCOMPARE(f.picked(), 1);
        f.click({250, 30}); // empty town
        QVERIFY(f.window.selection().isEmpty());
        QVERIFY(f.overlay().handles().empty());

        f.selectRoad();
        f.click(points[1]);
        f.window.menus().mSelectAll->trigger();
        QCOMPARE(f.overlay().handles(), points);
        QCOMPARE(f.picked(), -1);
        f.key(Qt::Key_Down);
        QCOMPARE(houseAt(f.document(), f.houses.red), QPoint(40, 41));
        QCOMPARE(f.points()[1], points[1] + QPointF(0, 1));
        f.key(Qt::Key_Escape);
        QVERIFY(f.window.selection().isEmpty());

        f.selectRoad();
        f.click(f.points()[1]);
        QCOMPARE(f.picked(), 1);
        f.click({45, 45}); // the red house
        QCOMPARE(f.window.selection().ids(), std::vector<ItemId>{f.houses.red});
        QCOMPARE(f.picked(), -1);
        QVERIFY(f.overlay().handles().empty());
    }
};

QTEST_MAIN(TestSelectPoints)
#include "test_select_points.moc"
