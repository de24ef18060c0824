// The layer operations' own choices, beneath the panel: a new layer's name never repeats one the
// town has, the last layer is never deleted, and moving items onto the layer they lie on makes
// no step.
#include "support/core/two_houses.h"
#include "town/items/item_edit.h"
#include "town/layers/layer_operations.h"
#include "town/town_document.h"

#include <QTest>
#include <QUndoStack>

using namespace burgolan;
using namespace burgolan::test;

class TestLayerOperations : public QObject {
    Q_OBJECT

private slots:
    void aNewLayerNameIsNotTakenYet()
    {
        TownDocument document;
        placeTwoHouses(document);
        QCOMPARE(newLayerName(document.items()), QStringLiteral("Layer 2"));
        // The user called the town's layer what the next one would be called.
        QVERIFY(renameLayer(document, document.currentLayer(), QStringLiteral("Layer 2")));
        QCOMPARE(newLayerName(document.items()), QStringLiteral("Layer 3"));
        QVERIFY(addLayerAboveCurrent(document));
        QCOMPARE(document.items().layers().back().look.name, QStringLiteral("Layer 3"));
        QCOMPARE(newLayerName(document.items()), QStringLiteral("Layer 4"));
    }

    void theLastLayerStays()
    {
        TownDocument document;
        const TwoHouses houses = placeTwoHouses(document);
        const LayerId only = document.currentLayer();
        const int steps = document.history().count();
        QVERIFY(!deleteCurrentLayer(document));
        QCOMPARE(document.items().layers().size(), std::size_t(1));
        QVERIFY(document.items().find(houses.red));
        QCOMPARE(document.history().count(), steps);
        // Deleting the bottom layer makes the one that took its place current.
        const LayerId added = addLayerAboveCurrent(document);
        document.setCurrentLayer(only);
        QVERIFY(deleteCurrentLayer(document));
        QCOMPARE(document.currentLayer(), added);
        QVERIFY(!document.items().find(houses.red));
    }

    void itemsOnTheLayerAlreadyMakeNoStep()
    {
        TownDocument document;
        const TwoHouses houses = placeTwoHouses(document);
        const LayerId town = document.currentLayer();
        const int steps = document.history().count();
        QVERIFY(!moveItemsToLayer(document, {houses.red, houses.blue}, town));
        QCOMPARE(document.history().count(), steps);
        const LayerId added = addLayerAboveCurrent(document);
        QVERIFY(moveItemsToLayer(document, {houses.red}, added));
        QVERIFY(!moveItemsToLayer(document, {houses.red}, added));
        QCOMPARE(document.undoText(), QStringLiteral("Move to Layer"));
        QCOMPARE(itemsOnLayer(document.items(), town), std::vector<ItemId>{houses.blue});
    }
};

QTEST_GUILESS_MAIN(TestLayerOperations)
#include "test_layer_operations.moc"
