// What the recovery journal costs. On two 20000 x 20000 towns of one colour, a scatter drag of 100
// buildings as one step, with the town's journal writing and without any: the journal's part on
// the drawing thread is working out the step's changes and handing them to its own thread, which
// makes the record's bytes, writes and flushes them beside the drawing (timed apart, as
// information). Information lines also give the journal's bytes per building and per stroke dab,
// and the time to bring back a town of 100,000 buildings from its journal against opening the
// same town from its Burgolan town file. The ratio of the drag with its journal record to the
// drag alone is the last line.
#include "bench_buildings.h"
#include "bench_support.h"

#include "core/files/bmp/town_image.h"
#include "town/journal/journal_recovery.h"
#include "town/journal/town_journal.h"
#include "town/town_document.h"
#include "town/town_file/ora_file.h"
#include "town/town_painter.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <memory>

using namespace burgolan;
using namespace burgolan::bench;

namespace {

constexpr QRgb kGround = 0xFFF0E8D4;
constexpr int kSide = 20000;
constexpr int kScatterBuildings = 100;
constexpr int kRecoveredBuildings = 100000;
constexpr int kStrokeDabs = 5000;

QString g_folder;

std::unique_ptr<TownDocument> newTown()
{
    auto document = std::make_unique<TownDocument>();
    std::optional<QImage> picture = createTownImage(kSide, kSide, kGround);
    if (!picture) {
        std::fprintf(stderr, "no memory for a %d x %d town\n", kSide, kSide);
        std::exit(1);
    }
    document->replaceTown(std::move(*picture), {}, kGround);
    return document;
}

// One scatter drag: `count` buildings stamped in `area` as one step.
void scatter(TownDocument& document, QRandomGenerator& random, const QRect& area, int count = kScatterBuildings)
{
    const std::vector<QImage>& pictures = buildingPictures();
    document.beginEdit(QStringLiteral("Scatter"));
    for (int k = 0; k < count; ++k) {
        const QImage& picture = pictures[random.bounded(int(pictures.size()))];
        stampPicture(document, QPoint(area.left() + random.bounded(area.width() - picture.width()),
                                      area.top() + random.bounded(area.height() - picture.height())),
                     picture);
    }
    document.endEdit();
}

qint64 journalBytes(const journal::TownJournal& journal)
{
    return QFileInfo(QDir(journal.folder()).filePath(QLatin1String(journal::kJournalFile))).size();
}

double g_bytesPerBuilding = 0;
double g_bytesPerDab = 0;
std::vector<double> g_recordWritten;

// The drag on a town without a journal against the same drag on a town with one; each scatter
// is undone after it (untimed) so that both towns stay as they were.
void BM_ScatterWithJournal(benchmark::State& state)
{
    const QRect area(9000, 9000, 600, 450);
    auto plain = newTown();
    auto journaled = newTown();
    journal::TownJournal journal(*journaled, g_folder);
    QRandomGenerator plainRandom(7);
    QRandomGenerator journaledRandom(7);
    // A warm-up drag on each; the journal's first entry (its header) is made with it.
    scatter(*journaled, journaledRandom, area);
    journaled->undo();
    journal.drain();
    scatter(*plain, plainRandom, area);
    plain->undo();
    Paired& drags = comparison("drag");
    for (auto _ : state) {
        // The pair is timed by hand: the record's write and the undo after each drag are not part of it.
        const double withJournal = secondsOf([&] { scatter(*journaled, journaledRandom, area); });
        g_recordWritten.push_back(secondsOf([&] { journal.drain(); }));
        journaled->undo();
        journal.drain();
        const double without = secondsOf([&] { scatter(*plain, plainRandom, area); });
        plain->undo();
        drags.ours.push_back(withJournal);
        drags.baseline.push_back(without);
        state.SetIterationTime(withJournal + without);
    }
    // Bytes of the journal per building: scatters more, their pictures long written.
    const qint64 before = journalBytes(journal);
    for (int k = 0; k < 10; ++k)
        scatter(*journaled, journaledRandom, area);
    journal.drain();
    g_bytesPerBuilding = double(journalBytes(journal) - before) / (10 * kScatterBuildings);
    // And per dab of a long stroke, as a drag paints it.
    const qint64 strokeBefore = journalBytes(journal);
    std::vector<QPointF> dabs;
    for (int k = 0; k < kStrokeDabs; ++k)
        dabs.emplace_back(4000 + 1000 * std::sin(k / 300.0) + k % 3 * 0.37, k * 3.7 + 0.5);
    journaled->beginEdit(QStringLiteral("Brush Stroke"));
    for (std::size_t at = 0; at < dabs.size(); at += 8)
        paintDabs(*journaled, std::vector<QPointF>(dabs.begin() + qsizetype(at), dabs.begin() + qsizetype(std::min(at + 8, dabs.size()))),
                  12, QColor(40, 70, 120), QColor(111, 168, 214));
    journaled->endEdit();
    journal.drain();
    g_bytesPerDab = double(journalBytes(journal) - strokeBefore) / kStrokeDabs;
}
BENCHMARK(BM_ScatterWithJournal)->Iterations(61)->UseManualTime()->Unit(benchmark::kMillisecond);

// A town of 100,000 buildings in scatter drags of 100, brought back from its journal, against
// opening it from its town file.
void BM_RecoverAgainstOpen(benchmark::State& state)
{
    auto town = newTown();
    auto journal = std::make_unique<journal::TownJournal>(*town, g_folder);
    QRandomGenerator random(11);
    for (int k = 0; k < kRecoveredBuildings / kScatterBuildings; ++k)
        scatter(*town, random, QRect(0, 0, kSide, kSide));
    journal->drain();
    const QString folder = journal->folder();
    const QString file = QDir(g_folder).filePath(QStringLiteral("town.ora"));
    QString error;
    if (!writeOraFile(file, town->image(), town->items(), error)) {
        state.SkipWithError("the town file could not be written");
        return;
    }
    const QImage expected = town->image().copy();
    town.reset();
    const auto recover = [&] {
        const journal::JournalReading reading = journal::readJournal(folder);
        journal::FoundBase base = journal::findBase(folder, reading.header->base);
        TownDocument recovered;
        std::size_t replayed = 0;
        QString why;
        if (!base.picture || !journal::replayJournal(recovered, std::move(*base.picture), reading.header->base.colour,
                                                     reading, why, replayed)
            || recovered.items().count() != std::size_t(kRecoveredBuildings) || recovered.image() != expected)
            state.SkipWithError("the town did not come back from its journal");
    };
    const auto open = [&] {
        QString why;
        std::optional<OpenedOra> opened = readOraFile(file, why);
        TownDocument document;
        if (!opened) {
            state.SkipWithError("the town file did not open");
            return;
        }
        document.replaceTown(std::move(opened->town), std::move(opened->items), file);
    };
    runPaired(state, comparison("recover"), recover, open);
    std::printf("information: journal of %d buildings %.1f MB, town file %.1f MB\n", kRecoveredBuildings,
                QFileInfo(QDir(folder).filePath(QLatin1String(journal::kJournalFile))).size() / 1e6,
                QFileInfo(file).size() / 1e6);
}
BENCHMARK(BM_RecoverAgainstOpen)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir folder(QStringLiteral("/tmp/burgolan-bench-XXXXXX"));
    g_folder = folder.path();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printInformation("journal bytes per building %.0f, per stroke dab %.1f", g_bytesPerBuilding, g_bytesPerDab);
    printInformation("record of a 100-building scatter made, written and flushed on the journal's thread: %.2f ms",
                     median(g_recordWritten) * 1e3);
    const Paired& recovery = comparison("recover");
    printInformation("town of %d buildings recovered from its journal %.0f ms, opened from its town file %.0f ms",
                     kRecoveredBuildings, recovery.oursMedian() * 1e3, recovery.baselineMedian() * 1e3);
    printInformationRatio("recovery from the journal / open of the town file", recovery.ratio());
    char line[128];
    std::snprintf(line, sizeof line,
                  "scatter drag of 100 buildings with its journal record / without, %dx%d town (at most 1.05)", kSide,
                  kSide);
    printRatio(line, comparison("drag").ratio());
    return 0;
}
