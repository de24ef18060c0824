// The town's selection and the picture Copy hands to other programs: selected ids drop out when
// their items go (delete, undo, redo) or their layer is hidden or locked, and all of them when the
// town is replaced; Select All takes grids too, but nothing of hidden or locked layers; the picture draws the selected items alone, in the town's order, over transparency,
// clipped to the town, and is left out past its pixel bound.
#include "support/core/two_houses.h"
#include "support/core/town_fill.h"
#include "town/grid_stamp.h"
#include "town/selection/item_operations.h"
#include "town/selection/item_selection.h"
#include "town/selection/selection_picture.h"
#include "town/town_document.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

using namespace burgolan;
using namespace burgolan::test;

namespace {

// The two houses' town with a selection over it.
struct Fixture {
    TownDocument document;
    ItemSelection selection{document};
    TwoHouses houses = placeTwoHouses(document);
    ItemId red = houses.red;
    ItemId blue = houses.blue;
};

} // namespace

class TestItemSelection : public QObject {
    Q_OBJECT

private slots:
    void goneItemsDropOut()
    {
        Fixture f;
        QSignalSpy changed(&f.selection, &ItemSelection::changed);
        f.selection.set({f.blue, f.red, f.blue, 12345}); // twice, and one that is not there
        QCOMPARE(f.selection.ids(), (std::vector<ItemId>{f.blue, f.red}));
        QCOMPARE(changed.count(), 1);

        f.document.undo(); // the blue house goes
        QCOMPARE(f.selection.ids(), std::vector<ItemId>{f.red});
        f.document.redo(); // it comes back, but was let go
        QCOMPARE(f.selection.ids(), std::vector<ItemId>{f.red});

        f.selection.add(f.blue);
        QVERIFY(deleteSelected(f.document, f.selection));
        QVERIFY(f.selection.isEmpty());
        QVERIFY(!f.document.items().find(f.red));
        QCOMPARE(f.document.undoText(), QStringLiteral("Delete"));

        f.document.undo();
        f.selection.selectAll();
        QCOMPARE(f.selection.ids().size(), std::size_t(2));
        QImage town(30, 20, QImage::Format_RGB32);
        town.fill(kGround);
        changed.clear();
        f.document.replaceTown(std::move(town), {}, kGround);
        QVERIFY(f.selection.isEmpty());
        QCOMPARE(changed.count(), 1);
    }

    // Items on a hidden or locked layer cannot be picked: Select All passes them over, and a
    // selected one drops out when its layer is hidden or locked.
    void hiddenAndLockedLayersAreNotSelected_data()
    {
        QTest::addColumn<bool>("hide");
        QTest::newRow("hidden") << true;
        QTest::newRow("locked") << false;
    }
    void hiddenAndLockedLayersAreNotSelected()
    {
        QFETCH(bool, hide);
        Fixture f;
        QVERIFY(f.document.apply(AddLayer{0, LayerLook{QStringLiteral("Notes")}, 1}));
        const LayerId notes = f.document.items().topLayer();
        QVERIFY(f.document.apply(MoveToLayer{f.blue, notes}));
        f.selection.selectAll();
        QCOMPARE(f.selection.ids().size(), std::size_t(2));
        LayerLook look = f.document.items().findLayer(notes)->look;
        if (hide)
            look.visible = false;
        else
            look.locked = true;
        QVERIFY(f.document.apply(ChangeLayer{notes, look}));
        QCOMPARE(f.selection.ids(), std::vector<ItemId>{f.red});
        f.selection.selectAll();
        QCOMPARE(f.selection.ids(), std::vector<ItemId>{f.red});
        f.selection.add(f.blue);
        QCOMPARE(f.selection.ids(), std::vector<ItemId>{f.red});
    }

    void selectAllTakesGridsToo()
    {
        Fixture f;
        GridLook grid;
        grid.geometry.cell = 16;
        stampGrid(f.document, grid);
        const ItemId gridId = f.document.items().topmost();
        f.selection.selectAll();
        QCOMPARE(f.selection.ids(), (std::vector<ItemId>{f.red, f.blue, gridId}));

        // Everything's picture laid over the ground is the town, grid lines and all.
        const std::optional<QImage> picture = selectionPicture(f.document, f.selection.ids());
        QVERIFY(picture);
        QCOMPARE(picture->size(), f.document.size());
        QImage laid(picture->size(), QImage::Format_RGB32);
        laid.fill(kGround);
        QPainter(&laid).drawImage(0, 0, *picture);
        QVERIFY(laid == f.document.image());
    }

    // The picture of the frame both houses draw in (40..69 x 40..65): the blue house over the
    // red one where they overlap, transparency where neither is.
    void pictureOfTheSelectedItems()
    {
        Fixture f;
        const std::optional<QImage> picture = selectionPicture(f.document, {f.blue, f.red});
        QVERIFY(picture);
        QCOMPARE(picture->size(), QSize(30, 26));
        QCOMPARE(picture->pixel(0, 0), kRed);
        QCOMPARE(picture->pixel(12, 12), kBlue); // town 52, 52: both lie there
        QCOMPARE(picture->pixel(29, 25), kBlue);
        QCOMPARE(qAlpha(picture->pixel(25, 2)), 0);  // town 65, 42
        QCOMPARE(qAlpha(picture->pixel(2, 20)), 0);  // town 42, 60

        // One house alone: only it, even where the other lies over it in the town.
        const std::optional<QImage> red = selectionPicture(f.document, {f.red});
        QVERIFY(red);
        QCOMPARE(red->size(), QSize(20, 16));
        QCOMPARE(red->pixel(15, 15), kRed);
    }

    void pictureIsClippedToTheTownAndBounded()
    {
        Fixture f;
        QImage house(20, 16, QImage::Format_RGB32);
        house.fill(kRed);
        QVERIFY(placePicture(f.document, house, QPoint(290, 190))); // 10 x 10 of it lie on the town
        const ItemId corner = f.document.items().topmost();
        const std::optional<QImage> clipped = selectionPicture(f.document, {corner});
        QVERIFY(clipped);
        QCOMPARE(clipped->size(), QSize(10, 10));

        QVERIFY(selectionPicture(f.document, {f.red, f.blue}, 30 * 26));
        QVERIFY(!selectionPicture(f.document, {f.red, f.blue}, 30 * 26 - 1));
        QVERIFY(!selectionPicture(f.document, {}));
    }
};

QTEST_GUILESS_MAIN(TestItemSelection)
#include "test_item_selection.moc"
