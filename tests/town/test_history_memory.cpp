// The memory of dropped undo steps goes back to the system: after many small steps are pushed
// out by a large one, or the history is cleared, the process holds about the history's budget
// in old pixels, not the most the history ever held. Measured as resident memory, in a program
// of its own so that no other test's memory is counted.
#include "support/core/process_memory.h"
#include "town/town_document.h"

#include <QPainter>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

using namespace burgolan;

namespace {

constexpr std::int64_t kMiB = std::int64_t(1) << 20;
constexpr std::int64_t kBudget = 64 * kMiB;
constexpr int kTownSide = 4096; // 64 MiB of pixels

QImage whiteTown()
{
    QImage town(kTownSide, kTownSide, QImage::Format_RGB32);
    town.fill(0xFFFFFFFFu);
    return town;
}

void fill(TownDocument& document, const QRect& area, QRgb colour)
{
    document.paint(area, [&](QPainter& painter) { painter.fillRect(area, QColor::fromRgb(colour)); });
}

// Small steps, each a 64 x 64 square (16 KiB of old pixels), until the history is full.
void fillHistoryWithSmallSteps(TownDocument& document)
{
    for (int k = 0; document.historyBytes() + 16 * 1024 <= kBudget; ++k)
        fill(document, QRect((k * 64) % kTownSide, (k / 64 * 64) % kTownSide, 64, 64), qRgb(k % 251, 40, 90));
}

// Resident bytes at three moments, and the old pixels the history keeps at the end.
struct Measures {
    std::int64_t before = -1; // the town in, the history empty
    std::int64_t full = -1;   // the history full of small steps
    std::int64_t after = -1;  // the small steps dropped
    std::int64_t kept = -1;
};

Measures measure(bool clear)
{
    Measures m;
    TownDocument document;
    document.setHistoryBudget(kBudget);
    document.replaceTown(whiteTown());
    m.before = test::residentBytes();
    fillHistoryWithSmallSteps(document);
    m.full = test::residentBytes();
    if (clear) {
        // The same town once more, as Open Town of the same file would give it.
        QImage town = document.image().copy();
        document.replaceTown(std::move(town));
    } else {
        // The whole town in one step: every small step has to go.
        fill(document, QRect(0, 0, kTownSide, kTownSide), qRgb(200, 10, 10));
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
        QTest::addColumn<bool>("clear"); // else one step of the whole town pushes the small ones out
        QTest::newRow("a large step drops the small ones") << false;
        QTest::newRow("opening a town clears the history") << true;
    }
    void droppedStepsGiveTheirMemoryBack()
    {
#ifdef BURGOLAN_SANITIZED
        QSKIP("AddressSanitizer's allocator holds freed memory in quarantine, so resident memory shows nothing here");
#endif
        QFETCH(bool, clear);
        const Measures m = measureInChild(clear);
        QVERIFY(m.before > 0 && m.full > 0 && m.after > 0);
        // The small steps really took their budget's worth, so dropping them has something to show.
        QVERIFY2(m.full - m.before > kBudget * 3 / 4,
                 qPrintable(QStringLiteral("the small steps took only %1 MiB").arg((m.full - m.before) / kMiB)));
        QCOMPARE(m.kept, clear ? 0 : std::int64_t(kTownSide) * kTownSide * 4);
        // What the history keeps, and a generous allowance for everything else; the memory of
        // the dropped steps on top of it (another budget's worth) would be far past this.
        QVERIFY2(m.after - m.before < m.kept + kBudget / 4,
                 qPrintable(QStringLiteral("%1 MiB more resident than before the small steps; the history keeps %2 MiB")
                                .arg((m.after - m.before) / kMiB)
                                .arg(m.kept / kMiB)));
    }
};

QTEST_GUILESS_MAIN(TestHistoryMemory)
#include "test_history_memory.moc"
