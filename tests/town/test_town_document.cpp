// The town document's history: pixels come back bit for bit, the changed state follows the
// saved state, and the byte budget drops the oldest steps. Each edit is a building of noise
// placed over the town, as the program places every change.
#include "support/core/address_space_cap.h"
#include "support/core/town_fill.h"
#include "town/town_document.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <utility>

using namespace burgolan;
using namespace burgolan::test;

namespace {

// Drives a town document through paints, undo, redo and saves, comparing whole pictures, the
// changed flag, emitted signals and history bytes with values worked out by hand. Each test builds
// its own document and gives it a town before painting, so no state passes between tests. Seeded
// noise goes in through the document's own paint call, and deep copies taken along the way are
// what undo and redo must reproduce. Budgets are set in multiples of a rectangle's pixel bytes,
// which fixes exactly how many steps fit.
QImage blankTown(int width = 64, int height = 48)
{
    QImage town(width, height, QImage::Format_RGB32);
    // A QImage of a given size starts with uninitialised pixels, so without the fill two blank
    // towns could differ.
    town.fill(0xFFFFFFFFu);
    return town;
}

// Deterministic opaque pixels over all of `area`, so an undo that lands one pixel off shows.
void paintNoise(TownDocument& document, const QRect& area, quint32 seed)
{
    QImage noise(area.size(), QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, 0xFF000000u | ((seed + 977u * x + 7919u * y) * 2654435761u >> 8));
    QVERIFY(placePicture(document, noise, area.topLeft()));
}

// What one step that places one building keeps in the history: every such step costs the same.
std::int64_t oneStepBytes()
{
    TownDocument document;
    document.replaceTown(blankTown());
    paintNoise(document, QRect(0, 0, 10, 10), 0);
    return document.historyBytes();
}

QList<QRect> sorted(QList<QRect> rects)
{
    std::sort(rects.begin(), rects.end(), [](const QRect& a, const QRect& b) {
        return std::make_pair(a.top(), a.left()) < std::make_pair(b.top(), b.left());
    });
    return rects;
}

QList<QRect> announced(const QSignalSpy& changed)
{
    QList<QRect> rects;
    for (const auto& args : changed)
        rects.append(args.at(0).toRect());
    return sorted(rects);
}

} // namespace

class TestTownDocument : public QObject {
    Q_OBJECT
private slots:
    void undoRedoRestoreBitForBit_data();
    void undoRedoRestoreBitForBit();
    void stepsUndoInOrder();
    void cleanStateFollowsSave();
    void replacingTheTownClearsHistory();
    void budgetDropsOldestSteps();
    void budgetKeepsSavedStateReachableOnlyWhileKept();
    void editLargerThanBudgetClearsHistory();
    void announcesOnlyChangedRectangles();
    void newVersionsOfOneItemInAStepAreOneEdit();
    void newEditDropsRedoSteps();
    void editWithoutMemoryForItsBaseLeavesTheTownAsItWas();
    void drawingOntoAHiddenOrLockedLayerDrawsNothing_data();
    void drawingOntoAHiddenOrLockedLayerDrawsNothing();
};

void TestTownDocument::drawingOntoAHiddenOrLockedLayerDrawsNothing_data()
{
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QString>("why");
    QTest::newRow("hidden") << true << QStringLiteral("The layer \"Notes\" is hidden: nothing is drawn on it.");
    QTest::newRow("locked") << false << QStringLiteral("The layer \"Notes\" is locked: nothing is drawn on it.");
}

void TestTownDocument::drawingOntoAHiddenOrLockedLayerDrawsNothing()
{
    QFETCH(bool, hidden);
    QFETCH(QString, why);
    TownDocument document;
    document.replaceTown(blankTown(), {}, 0xFFFFFFFFu);
    LayerLook look{QStringLiteral("Notes")};
    if (hidden)
        look.visible = false;
    else
        look.locked = true;
    QVERIFY(document.apply(AddLayer{0, look, 1}, QStringLiteral("Add Layer")));
    document.setCurrentLayer(document.items().topLayer());
    const int steps = document.history().count();
    QSignalSpy refused(&document, &TownDocument::drawingRefused);
    QCOMPARE(document.addItem(StrokeItem{Qt::black, Qt::red, 3, {{10, 10}}}, QStringLiteral("Brush")), ItemId(0));
    QCOMPARE(refused.count(), 1);
    QCOMPARE(refused.front().front().toString(), why);
    QCOMPARE(document.items().count(), std::size_t(0));
    QCOMPARE(document.history().count(), steps);
    QVERIFY(document.image() == blankTown());
    // On the layer below, the same drawing goes down.
    document.setCurrentLayer(document.items().layers().front().id);
    QVERIFY(document.addItem(StrokeItem{Qt::black, Qt::red, 3, {{10, 10}}}, QStringLiteral("Brush")) != 0);

    // A town opened with such a layer on top opens on the topmost layer drawing can go onto.
    QImage town = blankTown();
    TownItems layered;
    layered.reset(town.size(), 0xFFFFFFFFu);
    std::vector<QRect> changed;
    ItemEdit onTop = AddLayer{0, look, 1};
    QVERIFY(layered.apply(town, onTop, changed));
    TownDocument opened;
    opened.replaceTown(std::move(town), std::move(layered), QStringLiteral("town.ora"));
    QCOMPARE(opened.currentLayer(), kFirstLayer);
}

void TestTownDocument::undoRedoRestoreBitForBit_data()
{
    QTest::addColumn<QSize>("townSize");
    QTest::addColumn<QList<QRect>>("paints");
    // One edit, several overlapping ones (a drag back over its own track), edits partly outside
    // the town, and an edit wholly inside an earlier one.
    const QSize small(64, 48);
    QTest::newRow("single") << small << QList<QRect>{QRect(3, 4, 10, 7)};
    QTest::newRow("overlapping drag") << small << QList<QRect>{QRect(0, 0, 20, 20), QRect(10, 10, 20, 20),
                                                               QRect(5, 5, 20, 20), QRect(15, 0, 9, 40)};
    QTest::newRow("past the edges") << small << QList<QRect>{QRect(-5, -5, 12, 12), QRect(58, 40, 20, 20)};
    QTest::newRow("inside an earlier paint") << small << QList<QRect>{QRect(0, 0, 30, 30), QRect(2, 2, 5, 5),
                                                                      QRect(20, 20, 30, 20)};
    // Pictures across many of the base's tiles.
    QTest::newRow("large pictures") << QSize(700, 500)
                                    << QList<QRect>{QRect(3, 1, 401, 300), QRect(200, 150, 600, 400), QRect(0, 0, 5, 5)};
}

void TestTownDocument::undoRedoRestoreBitForBit()
{
    QFETCH(QSize, townSize);
    QFETCH(QList<QRect>, paints);
    TownDocument document;
    document.replaceTown(blankTown(townSize.width(), townSize.height()));
    // This paint is a separate step below the one under test, so a single undo must stop at the
    // noise and not go on to the blank town.
    paintNoise(document, QRect(QPoint(0, 0), townSize), 1); // a town that is not blank
    const QImage before = document.image().copy();

    document.beginEdit(QStringLiteral("Scatter"));
    quint32 seed = 10;
    for (const QRect& r : paints)
        paintNoise(document, r, seed++);
    document.endEdit();
    const QImage after = document.image().copy();
    // If the paints had changed nothing, the undo and redo comparisons below would pass without
    // proving anything.
    QVERIFY(after != before);

    QCOMPARE(document.undoText(), QStringLiteral("Scatter"));
    document.undo();
    QCOMPARE(document.image(), before);
    QVERIFY(document.canRedo());
    document.redo();
    QCOMPARE(document.image(), after);
    // The second undo shows that redo left the old pixels available to be restored again.
    document.undo();
    QCOMPARE(document.image(), before);
}

void TestTownDocument::stepsUndoInOrder()
{
    TownDocument document;
    document.replaceTown(blankTown());
    // states[k] is the picture after k paints, so states[0] is the blank town and the four undos
    // below must pass through states 3, 2, 1 and 0.
    QList<QImage> states{document.image().copy()};
    for (int k = 0; k < 4; ++k) {
        paintNoise(document, QRect(k * 7, k * 5, 20, 15), quint32(k));
        states.append(document.image().copy());
    }
    for (int k = 3; k >= 0; --k) {
        document.undo();
        QCOMPARE(document.image(), states[k]);
    }
    QVERIFY(!document.canUndo());
    for (int k = 1; k <= 4; ++k) {
        document.redo();
        QCOMPARE(document.image(), states[k]);
    }
}

void TestTownDocument::cleanStateFollowsSave()
{
    TownDocument document;
    document.replaceTown(blankTown());
    // Connected after the town is set, so the list checked below starts with the first paint.
    QSignalSpy changedState(&document, &TownDocument::changedStateChanged);
    QVERIFY(!document.isChanged());

    paintNoise(document, QRect(0, 0, 8, 8), 1);
    QVERIFY(document.isChanged());
    document.markSaved(QStringLiteral("/tmp/town.bmp"));
    QVERIFY(!document.isChanged());
    QCOMPARE(document.fileName(), QStringLiteral("/tmp/town.bmp"));

    paintNoise(document, QRect(4, 4, 8, 8), 2);
    QVERIFY(document.isChanged());
    document.undo(); // back to what the file holds
    QVERIFY(!document.isChanged());
    document.undo(); // before the save
    QVERIFY(document.isChanged());
    document.redo();
    QVERIFY(!document.isChanged());
    document.redo();
    QVERIFY(document.isChanged());
    QList<bool> seen;
    for (const auto& args : changedState)
        seen.append(args.at(0).toBool());
    // In order: paint, save, paint, undo to the save, undo past it, redo to it, redo beyond it.
    // One signal each, sent only when the state flips.
    QCOMPARE(seen, (QList<bool>{true, false, true, false, true, false, true}));

    // The town counts as changed from the first edit of a step, before the step ends.
    document.markSaved(QStringLiteral("/tmp/town.bmp"));
    document.beginEdit(QStringLiteral("Brush Stroke"));
    // Opening a step draws nothing, so it must not mark the town as changed.
    QVERIFY(!document.isChanged());
    paintNoise(document, QRect(0, 0, 3, 3), 3);
    QVERIFY(document.isChanged());
    document.endEdit();
    QVERIFY(document.isChanged());
}

void TestTownDocument::replacingTheTownClearsHistory()
{
    TownDocument document;
    document.replaceTown(blankTown());
    paintNoise(document, QRect(0, 0, 8, 8), 1);
    paintNoise(document, QRect(0, 0, 8, 8), 2);
    // One undo out of two steps leaves one on each side, so the replacement has both undo and redo
    // steps to clear.
    document.undo();
    QVERIFY(document.canUndo() && document.canRedo());

    document.replaceTown(blankTown(20, 10), QStringLiteral("/tmp/opened.bmp"));
    QVERIFY(!document.canUndo());
    QVERIFY(!document.canRedo());
    QVERIFY(!document.isChanged());
    QCOMPARE(document.historyBytes(), 0);
    QCOMPARE(document.size(), QSize(20, 10));
    QVERIFY(document.hasFile());
}

void TestTownDocument::budgetDropsOldestSteps()
{
    TownDocument document;
    document.replaceTown(blankTown());
    const QRect area(0, 0, 10, 10);
    document.setHistoryBudget(3 * oneStepBytes());
    QList<QImage> states{document.image().copy()};
    for (int k = 0; k < 5; ++k) {
        paintNoise(document, area.translated(k * 3, 0), quint32(k));
        states.append(document.image().copy());
        QVERIFY(document.historyBytes() <= document.historyBudget());
    }
    // The three newest steps are kept and come back exactly; the older two are gone.
    for (int k = 4; k >= 2; --k) {
        QVERIFY(document.canUndo());
        document.undo();
        QCOMPARE(document.image(), states[k]);
    }
    QVERIFY(!document.canUndo());
    document.redo();
    QCOMPARE(document.image(), states[3]);
}

void TestTownDocument::budgetKeepsSavedStateReachableOnlyWhileKept()
{
    TownDocument document;
    document.replaceTown(blankTown());
    const QRect area(0, 0, 10, 10);
    document.setHistoryBudget(2 * oneStepBytes());
    paintNoise(document, area, 1);
    document.markSaved(QStringLiteral("/tmp/a.bmp"));
    paintNoise(document, area, 2);
    // The saved state is the bottom of the kept history: still reachable.
    document.undo();
    QVERIFY(!document.isChanged());
    document.redo();
    paintNoise(document, area, 3); // drops the step before the save
    document.undo();
    document.undo();
    QVERIFY(!document.canUndo());
    QVERIFY(!document.isChanged());
    paintNoise(document, area, 4); // drops the redo steps: saved state now unreachable
    paintNoise(document, area, 5);
    paintNoise(document, area, 6);
    while (document.canUndo()) {
        document.undo();
        QVERIFY(document.isChanged());
    }
}

void TestTownDocument::editLargerThanBudgetClearsHistory()
{
    TownDocument document;
    document.replaceTown(blankTown());
    document.setHistoryBudget(2 * oneStepBytes());
    paintNoise(document, QRect(0, 0, 5, 5), 1);
    QVERIFY(document.canUndo());
    QSignalSpy history(&document, &TownDocument::historyChanged);
    QSignalSpy notKept(&document, &TownDocument::editNotKept);

    // A drag of three buildings: one more than the budget holds. It can be undone while it goes
    // on, and once it ends what it drew stays drawn, and nothing before it can be undone.
    document.beginEdit(QStringLiteral("Scatter"));
    paintNoise(document, QRect(0, 0, 8, 8), 2);
    QVERIFY(document.canUndo());
    paintNoise(document, QRect(30, 30, 8, 8), 3);
    paintNoise(document, QRect(20, 10, 8, 8), 4);
    const QImage drawn = document.image().copy();
    document.endEdit();
    QVERIFY(!document.canUndo());
    QVERIFY(!document.canRedo());
    QVERIFY(document.isChanged());
    QCOMPARE(document.historyBytes(), 0);
    QCOMPARE(document.image(), drawn);
    QVERIFY(!history.isEmpty());
    QCOMPARE(notKept.count(), 1);
    QCOMPARE(notKept.at(0).at(0).toString(), QStringLiteral("Scatter"));
    // Later steps that fit are undoable again.
    paintNoise(document, QRect(1, 1, 3, 3), 5);
    QVERIFY(document.canUndo());
}

void TestTownDocument::announcesOnlyChangedRectangles()
{
    TownDocument document;
    document.replaceTown(blankTown());
    QSignalSpy changed(&document, &TownDocument::changed);
    document.beginEdit(QStringLiteral("Scatter"));
    paintNoise(document, QRect(-4, 2, 10, 5), 1);
    paintNoise(document, QRect(40, 30, 6, 6), 2);
    document.endEdit();
    // Inside the town only, and each item's own rectangle, not the bounding box of the two.
    const QList<QRect> expected{QRect(0, 2, 6, 5), QRect(40, 30, 6, 6)};
    QCOMPARE(announced(changed), expected);
    changed.clear();
    document.undo();
    QCOMPARE(announced(changed), expected);
    changed.clear();
    document.redo();
    QCOMPARE(announced(changed), expected);
}

namespace {

PathItem pathThrough(std::vector<QPointF> points)
{
    PathItem path;
    path.points = std::move(points);
    path.style.width = 5;
    return reshaped(path);
}

} // namespace

// A drag that gives an item a new version at every move keeps one edit of it: the version it
// ended with, and the one from before the drag for undo. Another item's version between them
// ends the run.
void TestTownDocument::newVersionsOfOneItemInAStepAreOneEdit()
{
    TownDocument document;
    document.replaceTown(blankTown());
    const PathItem road = pathThrough({{5, 5}, {30, 20}, {60, 10}});
    const PathItem river = pathThrough({{5, 40}, {60, 45}});
    const ItemId a = document.addItem(road);
    const ItemId b = document.addItem(river);
    const QImage before = document.image().copy();
    const int steps = document.history().count();
    const std::int64_t held = document.historyBytes();
    std::vector<std::vector<ItemEdit>> ended;
    connect(&document, &TownDocument::stepEnded, this,
            [&ended](const QString&, const std::vector<ItemEdit>& made, bool) { ended.push_back(made); });

    const auto version = [](const PathItem& path, double y) {
        PathItem changed = path;
        changed.points[1].setY(y);
        return reshaped(changed);
    };
    document.beginEdit(QStringLiteral("Move Point"));
    for (const double y : {25.0, 30.0, 35.0})
        QVERIFY(document.replaceItems({{a, version(road, y)}}));
    QVERIFY(document.replaceItems({{b, version(river, 30)}}));
    QVERIFY(document.replaceItems({{a, version(road, 38)}}));
    document.endEdit();

    QCOMPARE(document.history().count(), steps + 1);
    // The step holds a version from before and one from its end of each item, not five.
    QVERIFY(document.historyBytes() - held < 3 * held);
    QCOMPARE(ended.size(), std::size_t(1));
    const std::vector<ItemEdit>& made = ended.front();
    // Each item's versions in turn, in whatever order, are one edit: its last.
    QCOMPARE(made.size(), std::size_t(2));
    const std::vector<std::pair<ItemId, double>> kept{{a, 38}, {b, 30}};
    for (std::size_t k = 0; k < made.size(); ++k) {
        const auto& replace = std::get<ReplaceItem>(made[k]);
        QCOMPARE(replace.id, kept[k].first);
        QCOMPARE(std::get<PathItem>(replace.item).points[1].y(), kept[k].second);
    }

    document.undo();
    QVERIFY(document.image() == before);
    QCOMPARE(std::get<PathItem>(*document.items().find(a)).points, road.points);
    document.redo();
    TownDocument fresh;
    fresh.replaceTown(blankTown());
    fresh.addItem(version(road, 38));
    fresh.addItem(version(river, 30));
    QVERIFY(document.image() == fresh.image());
}

void TestTownDocument::newEditDropsRedoSteps()
{
    TownDocument document;
    document.replaceTown(blankTown());
    paintNoise(document, QRect(0, 0, 8, 8), 1);
    paintNoise(document, QRect(0, 0, 8, 8), 2);
    document.undo();
    QCOMPARE(document.historyBytes(), 2 * oneStepBytes()); // the redo step is still held
    // Edits that make nothing leave it to be redone.
    const ItemId first = document.items().ids().front();
    QVERIFY(!document.apply(MoveToLayer{first, document.items().layerOf(first)}, QStringLiteral("Move to Layer")));
    QVERIFY(!document.apply(RemoveItem{999}, QStringLiteral("Delete")));
    QVERIFY(document.canRedo());
    paintNoise(document, QRect(20, 20, 4, 4), 3);
    QVERIFY(!document.canRedo());
    QCOMPARE(document.historyBytes(), 2 * oneStepBytes());
    document.undo();
    document.undo();
    QVERIFY(!document.canUndo());
}

void TestTownDocument::editWithoutMemoryForItsBaseLeavesTheTownAsItWas()
{
#ifdef BURGOLAN_SANITIZED
    QSKIP("the sanitizers reserve more address space than the cap leaves");
#endif
    TownDocument document;
    document.replaceTown(blankTown(2000, 2000));
    paintNoise(document, QRect(0, 0, 4, 4), 1);
    QVERIFY(document.canUndo());
    const QImage before = document.image().copy();
    QImage red(2000, 2000, QImage::Format_RGB32);
    red.fill(Qt::red);
    QSignalSpy changed(&document, &TownDocument::changed);
    AddressSpaceCap cap(qint64(8) << 20); // the base under the building needs 16 MB
    QVERIFY(cap.active());
    const bool added = placePicture(document, red, QPoint(0, 0), QStringLiteral("Stamp"));
    cap.lift();

    QVERIFY(!added);
    QCOMPARE(document.items().count(), std::size_t(1));
    QCOMPARE(document.image(), before);
    QVERIFY(changed.isEmpty());
    QVERIFY(document.canUndo()); // the earlier step is still there
    document.undo();
    QCOMPARE(document.image(), blankTown(2000, 2000));
}

// No GUI application is needed, since these tests draw only into QImages and use no text or
// widgets.
QTEST_GUILESS_MAIN(TestTownDocument)
#include "test_town_document.moc"
