// The memory of dropped undo steps goes back to the system: after many small steps, each holding
// the picture a building had before it was replaced, are pushed out by a large one, or the
// history is cleared, the process holds what the history keeps, not the most it ever held.
// Measured as resident memory, in a program of its own so that no other test's memory is counted.
#include "support/core/process_memory.h"
#include "support/core/town_fill.h"
#include "town/town_document.h"
#include "platform/platform_memory.h"

#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

using namespace burgolan;

namespace {

constexpr std::int64_t kMiB = std::int64_t(1) << 20;
constexpr std::int64_t kBudget = 64 * kMiB;
constexpr int kTownSide = 4096;
// The large building: 62.5 MiB of pixels, which a step can hold within the budget.
constexpr QSize kLargeSize(kTownSide, 4000);

QImage whiteTown()
{
    QImage town(kTownSide, kTownSide, QImage::Format_RGB32);
    town.fill(0xFFFFFFFFu);
    return town;
}

QImage picture(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Small steps, each replacing the small building (whose earlier 64 x 64 picture, 16 KiB, the
// step holds), until the history is full.
void fillHistoryWithSmallSteps(TownDocument& document, ItemId small)
{
    for (int k = 0; document.historyBytes() + 16 * 1024 <= kBudget; ++k)
        document.replaceItems({{small, BuildingItem{picture(QSize(64, 64), qRgb(k % 251, 40, 90)), QPoint(0, 0)}}});
}

// Resident bytes at three moments, and the old pixels the history keeps at the end.
struct Measures {
    std::int64_t before = -1; // the town in, the history empty
    std::int64_t full = -1;   // the history full of small steps
    std::int64_t after = -1;  // the small steps dropped
    std::int64_t kept = -1;
    std::int64_t large = -1; // the large building's pixels
};

Measures measure(bool clear)
{
    Measures m;
    TownDocument document;
    document.setHistoryBudget(kBudget);
    document.replaceTown(whiteTown(), {}, 0xFFFFFFFFu);
    // Both buildings are in the town before the first measure: only what the steps hold counts.
    const QImage large = picture(kLargeSize, qRgb(200, 10, 10));
    m.large = large.sizeInBytes();
    if (!test::placePicture(document, large, QPoint(0, 0)))
        return m;
    const ItemId largeId = document.items().topmost();
    if (!test::fillArea(document, QRect(0, 0, 64, 64), Qt::blue))
        return m;
    const ItemId small = document.items().topmost();
    m.before = test::residentBytes();
    fillHistoryWithSmallSteps(document, small);
    m.full = test::residentBytes();
    if (clear) {
        // The same town once more, as Open Town of the same file would give it.
        QImage town = document.image().copy();
        document.replaceTown(std::move(town));
    } else {
        // The large building taken out in one step, which holds its picture: the small steps
        // have to go.
        document.removeItems({largeId});
    }
    m.kept = document.historyBytes();
    m.after = test::residentBytes();
    return m;
}

// measure() in a child process, so that every case starts from the same allocator state and no
// memory of an earlier case is counted or reused.
Measures measureInChild(bool clear)
{
    Measures m;
    int channel[2];
    if (pipe(channel) != 0)
        return m;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const Measures got = measure(clear);
        const bool sent = write(channel[1], &got, sizeof got) == ssize_t(sizeof got);
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    if (child > 0 && read(channel[0], &m, sizeof m) != ssize_t(sizeof m))
        m = Measures();
    close(channel[0]);
    if (child > 0)
        waitpid(child, nullptr, 0);
    return m;
}

} // namespace

class TestHistoryMemory : public QObject {
    Q_OBJECT

private slots:
    void droppedStepsGiveTheirMemoryBack_data()
    {
        QTest::addColumn<bool>("clear"); // else one step holding the large picture pushes the small ones out
        QTest::newRow("a large step drops the small ones") << false;
        QTest::newRow("opening a town clears the history") << true;
    }
    void droppedStepsGiveTheirMemoryBack()
    {
#ifdef BURGOLAN_SANITIZED
        QSKIP("AddressSanitizer's allocator holds freed memory in quarantine, so resident memory shows nothing here");
#endif
        if (!canGiveFreedHeapMemoryBack())
            QSKIP("This build cannot ask the allocator to give freed memory back (no malloc_trim: BURGOLAN_PORTABLE)");
        QFETCH(bool, clear);
        const Measures m = measureInChild(clear);
        QVERIFY(m.before > 0 && m.full > 0 && m.after > 0);
        // The small steps really took their budget's worth, so dropping them has something to show.
        QVERIFY2(m.full - m.before > kBudget * 3 / 4,
                 qPrintable(QStringLiteral("the small steps took only %1 MiB").arg((m.full - m.before) / kMiB)));
        // Cleared, or the large building's picture and no more than a few small steps.
        if (clear)
            QCOMPARE(m.kept, 0);
        else
            QVERIFY(m.kept >= m.large && m.kept <= kBudget);
        // The large picture was resident before, so a generous allowance for everything else;
        // the memory of the dropped steps (another budget's worth) would be far past this.
        QVERIFY2(m.after - m.before < kBudget / 4,
                 qPrintable(QStringLiteral("%1 MiB more resident than before the small steps; the history keeps %2 MiB")
                                .arg((m.after - m.before) / kMiB)
                                .arg(m.kept / kMiB)));
    }
};

QTEST_GUILESS_MAIN(TestHistoryMemory)
#include "test_history_memory.moc"
