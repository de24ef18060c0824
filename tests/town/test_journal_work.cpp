// A journal's replay is counted before it is done: steps, undos and redos each draw again, and
// the first entry past what an honest town of its size needs is left out with everything after.
#include "town/journal/journal_work.h"

#include "town/items/drawing_work.h"

#include <QtTest>

using namespace burgolan;
using namespace burgolan::journal;

namespace {

const QSize kTown(4000, 4000);

// The densest grid: about 0.46 s of drawing on this town, whose items' bound is about a second.
GridItem densestGrid(QSize town = kTown)
{
    return GridItem{GridLook{GridGeometry{GridShape::Hex, kMinGridCell, QPoint(0, 0)}, Qt::black, 60}, town};
}

JournalStep adding(ItemId id, TownItem item)
{
    return JournalStep{QStringLiteral("Stamp Grid"), true, {AddItem{id, std::move(item)}}};
}

JournalReading reading(std::vector<JournalEntry> entries, std::vector<std::pair<ItemId, TownItem>> snapshot = {})
{
    JournalReading read;
    read.header = JournalHeader{1, JournalBase{kTown, qRgb(255, 255, 255)}, {}, 1};
    if (!snapshot.empty()) {
        read.snapshot = JournalSnapshot{{100, 100, 1}, {}};
        for (auto& [id, item] : snapshot)
            read.snapshot->items.push_back({id, id, std::move(item)});
    }
    read.entries = std::move(entries);
    for (std::size_t k = 0; k < read.entries.size(); ++k)
        read.entryEnds.push_back(qint64(100 + 10 * k));
    read.startBytes = 90;
    read.goodBytes = read.entries.empty() ? 90 : read.entryEnds.back();
    return read;
}

} // namespace

Q_DECLARE_METATYPE(std::shared_ptr<burgolan::journal::JournalReading>)


class TestJournalWork : public QObject {
    Q_OBJECT

private slots:
    void replaysOnlyWhatTheTownCanHold_data()
    {
        QTest::addColumn<std::shared_ptr<JournalReading>>("journal");
        QTest::addColumn<int>("kept"); // -1: nothing can be recovered

        // The replay may ask for a minute of drawing: that many grids, and not one more.
        const int fitting = int(60e9 / drawingWork(densestGrid(), kTown));
        QVERIFY(fitting > 2);
        std::vector<JournalEntry> grids;
        for (int k = 1; k <= fitting + 1; ++k)
            grids.push_back(adding(ItemId(k), densestGrid()));
        QTest::newRow("grids for a minute fit, one more does not")
            << std::make_shared<JournalReading>(reading(grids)) << fitting;
        // Each undo and redo draws the grids it takes back or brings again.
        std::vector<JournalEntry> undone(grids.begin(), grids.begin() + fitting - 1);
        undone.insert(undone.end(), {UndoEntry{}, RedoEntry{}, UndoEntry{}});
        QTest::newRow("each undo and redo draws the grid again")
            << std::make_shared<JournalReading>(reading(undone)) << fitting;
        QTest::newRow("a grid over a town of another size")
            << std::make_shared<JournalReading>(reading({adding(1, BuildingItem{}), adding(2, densestGrid(QSize(32767, 32767)))}))
            << 1;
        QTest::newRow("moves draw again where the item was and is")
            << std::make_shared<JournalReading>(reading(
                   {adding(1, densestGrid()),
                    JournalStep{QStringLiteral("Move"), true,
                                {MoveItem{1, std::vector<QPoint>(std::size_t(fitting), QPoint(1, 0))}}}}))
            << 1;
        QTest::newRow("items it begins with ask for too much")
            << std::make_shared<JournalReading>(reading({}, {{1, densestGrid()}, {2, densestGrid()}, {3, densestGrid()}})) << -1;
    }
    void replaysOnlyWhatTheTownCanHold()
    {
        QFETCH(std::shared_ptr<JournalReading>, journal);
        QFETCH(int, kept);
        const std::size_t entries = journal->entries.size();
        leaveOutPastWork(*journal);
        if (kept < 0) {
            QVERIFY(!journal->header);
            QVERIFY2(journal->problem.contains(QLatin1String("more drawing")), qPrintable(journal->problem));
            return;
        }
        QVERIFY(journal->header);
        QCOMPARE(journal->entries.size(), std::size_t(kept));
        QCOMPARE(journal->entryEnds.size(), std::size_t(kept));
        QCOMPARE(journal->damaged, std::size_t(kept) < entries);
        QCOMPARE(journal->goodBytes, kept == 0 ? journal->startBytes : journal->entryEnds.back());
    }
};

QTEST_GUILESS_MAIN(TestJournalWork)
#include "test_journal_work.moc"
