// The order of a town's items against a plain sorted map: random places put in and taken out,
// many on top as most items go and many in between as undo puts them back, past the length at
// which the order cuts its runs in two and down to nothing again.
#include "town/items/item_order.h"

#include <QRandomGenerator>
#include <QtTest>

#include <map>

using namespace burgolan;

class TestItemOrder : public QObject {
    Q_OBJECT
private slots:
    void keepsDrawingOrderAsASortedMapDoes_data()
    {
        QTest::addColumn<int>("topShare"); // in a hundred: how many of the puts go on top
        QTest::newRow("most on top, as items are added") << 90;
        QTest::newRow("anywhere, as undo puts them back") << 10;
    }

    void keepsDrawingOrderAsASortedMapDoes()
    {
        QFETCH(int, topShare);
        QRandomGenerator random(7);
        ItemOrder order;
        std::map<ItemPlace, ItemId> expected;
        ItemPlace front = 1'000'000;
        ItemId next = 1;
        const auto same = [&] {
            std::vector<std::pair<ItemPlace, ItemId>> listed;
            order.forEach([&](ItemPlace place, ItemId id) { listed.emplace_back(place, id); });
            const std::vector<std::pair<ItemPlace, ItemId>> wanted(expected.begin(), expected.end());
            // Every place is found where it is, the first of each run too.
            for (const auto& [place, id] : expected)
                if (!order.contains(place) || order.contains(place + 1) != expected.count(place + 1))
                    return false;
            return listed == wanted && order.size() == expected.size()
                   && order.topmost() == (expected.empty() ? 0 : expected.rbegin()->second);
        };
        // Grows to some 20,000 places, then shrinks to none.
        for (int k = 0; k < 60'000; ++k) {
            const bool growing = k < 40'000;
            if (growing ? random.bounded(100) < 70 : random.bounded(100) < 25) {
                const ItemPlace place = random.bounded(100) < topShare ? front++ : random.bounded(quint32(front));
                const bool free = !expected.count(place);
                QCOMPARE(order.insert(place, next), free);
                if (free)
                    expected.emplace(place, next++);
            } else if (!expected.empty()) {
                auto victim = expected.lower_bound(random.bounded(quint32(front)));
                if (victim == expected.end())
                    victim = expected.begin();
                const ItemPlace place = victim->first;
                QVERIFY(order.contains(place));
                order.erase(place);
                expected.erase(victim);
                QVERIFY(!order.contains(place));
            }
            if (k % 997 == 0)
                QVERIFY2(same(), qPrintable(QStringLiteral("after %1 changes").arg(k)));
        }
        while (!expected.empty()) {
            order.erase(expected.begin()->first);
            expected.erase(expected.begin());
        }
        QVERIFY(same());
        QVERIFY(order.empty());
    }
};

QTEST_GUILESS_MAIN(TestItemOrder)
#include "test_item_order.moc"
