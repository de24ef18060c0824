// Every kind of edit ItemEdit holds, walked by its index: made on a small town it leaves the town
// its base and items drawn afresh; the edit it gives back takes it back to the same pixels, ids and
// order, and that one's own gives the edit's result again; and the journal writes and reads it
// back as it was. A new kind of edit joins by a sample() of its own; without one this program
// does not link.
#include "support/core/item_pictures.h"
#include "town/items/town_items.h"
#include "town/journal/journal_steps.h"

#include <QtTest>

#include <map>
#include <tuple>

using namespace burgolan;
using namespace burgolan::journal;

namespace {

const QSize kTown(120, 90);
const QRgb kGround = qRgb(240, 232, 212);

// A town of a building and another over it on the layer "Town", a stroke over both on a layer
// "Water" below, and an empty layer "Notes" on top.
struct Fixture {
    QImage town = [] {
        QImage picture(kTown, QImage::Format_RGB32);
        picture.fill(kGround);
        return picture;
    }();
    TownItems items;
    std::vector<ItemId> ids;
    LayerId water = 0;
    LayerId notes = 0;

    Fixture()
    {
        items.reset(kTown, kGround);
        std::vector<QRect> changed;
        const auto made = [&](ItemEdit edit) {
            std::optional<ItemEdit> undo = items.apply(town, edit, changed);
            return undo ? editedItem(*undo) : 0;
        };
        water = made(AddLayer{0, LayerLook{QStringLiteral("Water")}, 0});
        notes = made(AddLayer{0, LayerLook{QStringLiteral("Notes")}, 2});
        const LayerId onTown = kFirstLayer;
        ids.push_back(made(AddItem{0, BuildingItem{testing::keyedBuilding(30, 20, qRgb(170, 40, 30)), QPoint(20, 20)}, {}, onTown}));
        ids.push_back(made(AddItem{0, StrokeItem{Qt::blue, QColor(90, 140, 230), 4, {{10.5, 30}, {40, 35.25}, {70, 40}}}, {}, water}));
        ids.push_back(made(AddItem{0, BuildingItem{testing::keyedBuilding(24, 30, qRgb(30, 90, 40)), QPoint(35, 25)}, {}, onTown}));
    }

    QImage fresh() const
    {
        QImage picture(kTown, QImage::Format_RGB32);
        picture.fill(kGround);
        items.drawAll(picture);
        return picture;
    }
    // Each item's id, frame and layer, in drawing order, and the layers.
    std::pair<std::vector<std::tuple<ItemId, QRect, LayerId>>, std::vector<TownLayer>> listing() const
    {
        std::vector<std::tuple<ItemId, QRect, LayerId>> listed;
        for (const ItemId id : items.ids())
            listed.emplace_back(id, items.boundsOf(id), items.layerOf(id));
        return {listed, items.layers()};
    }
};

// One edit of kind E on the fixture: declared for every kind, defined only for the kinds below.
template <class E>
E sample(const Fixture& fixture);

template <>
AddItem sample<AddItem>(const Fixture&)
{
    return AddItem{9, BuildingItem{testing::keyedBuilding(16, 16, qRgb(200, 200, 40)), QPoint(50, 50)}, OrderPlace::top()};
}

template <>
RemoveItem sample<RemoveItem>(const Fixture& fixture)
{
    return RemoveItem{fixture.ids[1]};
}

template <>
MoveItem sample<MoveItem>(const Fixture& fixture)
{
    return MoveItem{fixture.ids[1], {QPoint(3, -2), QPoint(5, 1)}};
}

template <>
ReplaceItem sample<ReplaceItem>(const Fixture& fixture)
{
    return ReplaceItem{fixture.ids[0], BuildingItem{testing::keyedBuilding(40, 12, qRgb(20, 20, 160)), QPoint(15, 22)}};
}

template <>
ReorderItem sample<ReorderItem>(const Fixture& fixture)
{
    return ReorderItem{fixture.ids[2], OrderPlace::bottom()};
}

template <>
MoveToLayer sample<MoveToLayer>(const Fixture& fixture)
{
    return MoveToLayer{fixture.ids[2], fixture.water};
}

template <>
AddLayer sample<AddLayer>(const Fixture&)
{
    return AddLayer{9, LayerLook{QStringLiteral("Roads"), true, true, 70, false}, 1};
}

template <>
RemoveLayer sample<RemoveLayer>(const Fixture& fixture)
{
    return RemoveLayer{fixture.notes};
}

template <>
ChangeLayer sample<ChangeLayer>(const Fixture& fixture)
{
    return ChangeLayer{fixture.water, LayerLook{QStringLiteral("River"), true, false, 40, true}};
}

template <>
MoveLayer sample<MoveLayer>(const Fixture& fixture)
{
    return MoveLayer{fixture.water, 2};
}


void makeAndTakeBack(ItemEdit edit)
{
    Fixture fixture;
    const QImage before = fixture.town;
    const auto listedBefore = fixture.listing();
    const ItemEdit asMade = edit;
    std::vector<QRect> changed;
    std::optional<ItemEdit> undo = fixture.items.apply(fixture.town, edit, changed);
    QVERIFY(undo);
    QVERIFY(fixture.town != before || fixture.listing() != listedBefore);
    QCOMPARE(fixture.town, fixture.fresh());
    const QImage after = fixture.town;
    const auto listedAfter = fixture.listing();

    std::optional<ItemEdit> redo = fixture.items.apply(fixture.town, *undo, changed);
    QVERIFY(redo);
    QCOMPARE(fixture.town, before);
    QVERIFY(fixture.listing() == listedBefore);
    QVERIFY(fixture.items.apply(fixture.town, *redo, changed));
    QCOMPARE(fixture.town, after);
    QVERIFY(fixture.listing() == listedAfter);

    // The journal's record of it reads back as the same edit.
    const EncodedRecord written = encodeStep(JournalStep{QStringLiteral("Edit"), true, {asMade}});
    std::map<QString, QImage> pictures;
    for (const PictureMember& member : written.pictures)
        pictures[member.name] = member.picture;
    QString error;
    const std::optional<JournalStep> read = decodeStep(
        written.payload, [&](const QString& name, QString&) { return pictures[name]; }, error);
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(read->edits.size(), std::size_t(1));
    QCOMPARE(read->edits.front().index(), asMade.index());
    QCOMPARE(encodeStep(*read).payload, written.payload);
}

template <std::size_t K = 0>
void addRows(const Fixture& fixture)
{
    if constexpr (K < std::variant_size_v<ItemEdit>) {
        using Edit = std::variant_alternative_t<K, ItemEdit>;
        QTest::newRow(qPrintable(QStringLiteral("edit %1").arg(K))) << ItemEdit(sample<Edit>(fixture));
        addRows<K + 1>(fixture);
    }
}

} // namespace

Q_DECLARE_METATYPE(burgolan::ItemEdit)

class TestItemEdits : public QObject {
    Q_OBJECT
private slots:
    void everyKindIsMadeTakenBackAndJournaled_data()
    {
        QTest::addColumn<ItemEdit>("edit");
        addRows(Fixture());
    }

    void everyKindIsMadeTakenBackAndJournaled()
    {
        QFETCH(ItemEdit, edit);
        makeAndTakeBack(edit);
    }
};

QTEST_GUILESS_MAIN(TestItemEdits)
#include "test_item_edits.moc"
