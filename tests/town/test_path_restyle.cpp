// Restyling the selected paths: each keeps its points and closing and takes the new style and
// smoothness; buildings in the selection and paths already so are left out; the change is one
// step that Undo takes back whole.
#include "support/core/two_houses.h"
#include "town/selection/item_selection.h"
#include "town/selection/path_restyle.h"
#include "town/town_document.h"

#include <QTest>

using namespace burgolan;
using namespace burgolan::test;

namespace {

PathItem path(std::vector<QPointF> points, bool closed, const QColor& colour)
{
    PathItem item;
    item.points = std::move(points);
    item.closed = closed;
    item.smoothness = 0;
    item.style.width = 6;
    item.style.colour = colour;
    item.style.edgeWidth = 0;
    return reshaped(std::move(item));
}

// The two houses with an open path along the top and a closed one below, all selected.
struct Fixture {
    TownDocument document;
    ItemSelection selection{document};
    TwoHouses houses = placeTwoHouses(document);
    ItemId open = document.addItem(TownItem(path({{10, 20}, {290, 20}}, false, QColor(kRed))));
    ItemId closed = document.addItem(TownItem(path({{100, 100}, {200, 100}, {150, 180}}, true, QColor(kRed))));
    Fixture() { selection.set({houses.red, open, closed}); }
    const PathItem& pathOf(ItemId id) const { return std::get<PathItem>(*document.items().find(id)); }
    QColor at(int x, int y) const { return document.image().pixelColor(x, y); }
};

PathStyle blueBand()
{
    PathStyle style;
    style.width = 12;
    style.colour = QColor(kBlue);
    style.edgeWidth = 0;
    return style;
}

} // namespace

class TestPathRestyle : public QObject {
    Q_OBJECT

private slots:
    void selectedPathsTakeTheStyle()
    {
        Fixture f;
        QCOMPARE(firstSelectedPath(f.document, f.selection), &f.pathOf(f.open));
        QVERIFY(anySelectedPathClosed(f.document, f.selection));
        const auto changes = restyledPaths(f.document, f.selection, blueBand(), 80);
        QCOMPARE(changes.size(), std::size_t(2));
        for (const auto& [id, item] : changes) {
            const auto& restyled = std::get<PathItem>(item);
            const PathItem& before = f.pathOf(id);
            QCOMPARE(restyled.points, before.points);
            QCOMPARE(restyled.closed, before.closed);
            QCOMPARE(restyled.style, blueBand());
            QCOMPARE(restyled.smoothness, 80);
            QVERIFY(restyled.shape != before.shape); // shaped again for the new width
        }
    }

    void oneStepUndoneWhole()
    {
        Fixture f;
        QCOMPARE(f.at(150, 25), QColor(kGround));
        QVERIFY(restyleSelectedPaths(f.document, f.selection, blueBand(), 0));
        QCOMPARE(f.document.undoText(), QStringLiteral("Path Style"));
        QCOMPARE(f.at(150, 20), QColor(kBlue));
        QCOMPARE(f.at(150, 25), QColor(kBlue)); // the wider band
        QCOMPARE(f.at(150, 100), QColor(kBlue));
        QCOMPARE(f.at(45, 45), QColor(kRed)); // the selected house stays as it was
        f.document.undo();
        QCOMPARE(f.at(150, 20), QColor(kRed));
        QCOMPARE(f.at(150, 25), QColor(kGround));
        QCOMPARE(f.at(150, 100), QColor(kRed));
        QVERIFY(f.document.undoText() != QStringLiteral("Path Style"));
    }

    // Nothing to change makes no step.
    void pathsAlreadySoMakeNoStep()
    {
        Fixture f;
        QVERIFY(restyleSelectedPaths(f.document, f.selection, blueBand(), 0));
        const int steps = f.document.history().count();
        QVERIFY(!restyleSelectedPaths(f.document, f.selection, blueBand(), 0));
        QCOMPARE(f.document.history().count(), steps);
        f.selection.set({f.houses.blue});
        QVERIFY(!firstSelectedPath(f.document, f.selection));
        QVERIFY(!restyleSelectedPaths(f.document, f.selection, PathStyle{}, 50));
        f.selection.set({f.open});
        QVERIFY(!anySelectedPathClosed(f.document, f.selection));
    }
};

QTEST_GUILESS_MAIN(TestPathRestyle)
#include "test_path_restyle.moc"
