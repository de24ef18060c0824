// Saving and opening a 9999 x 9999 town, each against moving the same bytes the plainest way
// on the same kind of memory:
//   save: writing the file's bytes through QSaveFile, whose commit flushes them to disk once at
//         the end (our save is as durable);
//   open: reading the file's bytes into fresh memory with huge pages asked for, as a town gets.
// Medians over runs in alternating order. Two labelled extra lines say what the alternatives
// users know cost: a write that never flushes, and a read into ordinary 4 KiB pages.
#include "bench_support.h"

#include "town/files/town_reader.h"
#include "core/files/bmp/bmp_writer.h"
#include "core/files/bmp/town_image.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <memory>
#include <vector>

using namespace burgolan;
using namespace burgolan::bench;

namespace {

constexpr int kSide = 9999;
constexpr qint64 kChunk = qint64(4) << 20;
constexpr int kRuns = 7;
constexpr int kFewerRuns = 5;

QString g_folder;

const QImage& town()
{
    static const QImage image = [] {
        QImage made = *createTownImage(kSide, kSide, qRgb(255, 255, 255));
        for (int y = 0; y < kSide; ++y) {
            auto* row = reinterpret_cast<QRgb*>(made.scanLine(y));
            for (int x = 0; x < kSide; ++x)
                row[x] = qRgb(x & 255, y & 255, (x ^ y) & 255);
        }
        return made;
    }();
    return image;
}

QString savedPath()
{
    return g_folder + QStringLiteral("/saved.bmp");
}

// The file every open reads, written once.
QString openPath()
{
    static const QString path = [] {
        const QString p = g_folder + QStringLiteral("/open.bmp");
        writeTownFile(p, town(), nullptr);
        return p;
    }();
    return path;
}

// Writes the town file's number of bytes in 4 MiB chunks to file.
void writeChunks(QIODevice& file)
{
    static const std::vector<char> chunk(std::size_t(kChunk), '\x5a');
    for (qint64 left = townFileBytes(kSide, kSide); left > 0; left -= kChunk)
        file.write(chunk.data(), std::min(left, kChunk));
}

// The same bytes through QSaveFile, whose commit flushes them to disk before the rename.
bool writeFlushed()
{
    QSaveFile file(savedPath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    writeChunks(file);
    return file.commit();
}

// The same bytes left to the page cache: what a save that never flushes costs.
bool writeUnflushed()
{
    QFile file(savedPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    writeChunks(file);
    return true;
}

// Reads the whole open file into buffer.
bool readPlainBytes(char* buffer)
{
    QFile file(openPath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    const qint64 size = file.size();
    for (qint64 done = 0; done < size;) {
        const qint64 got = file.read(buffer + done, std::min(size - done, kChunk));
        if (got <= 0)
            return false;
        done += got;
    }
    benchmark::DoNotOptimize(buffer);
    return true;
}

long long g_openPeak = 0;

bool saveTown()
{
    return writeTownFile(savedPath(), town(), nullptr);
}

// Our BMP bytes through QSaveFile directly: the save as it was before writeback started early.
bool saveWithLateFlush()
{
    QSaveFile file(savedPath());
    return file.open(QIODevice::WriteOnly) && writeTownImage(file, town(), nullptr) && file.commit();
}

// One side of a benchmark: work, stopping the benchmark with `what` if it fails.
auto orSkip(benchmark::State& state, bool (*work)(), const char* what)
{
    return [&state, work, what] {
        if (!work())
            state.SkipWithError(what);
    };
}

bool readIntoHugePages()
{
    const HugePageBuffer buffer{std::size_t(QFile(openPath()).size())};
    return buffer.data() && readPlainBytes(buffer.data());
}

void BM_SaveTownAndFlushedWrite(benchmark::State& state)
{
    town();
    runPaired(state, comparison("save"), orSkip(state, saveTown, "writeTownFile failed"),
              orSkip(state, writeFlushed, "plain write failed"));
}

void BM_SaveEarlyAndLateFlush(benchmark::State& state)
{
    town();
    runPaired(state, comparison("early writeback"), orSkip(state, saveTown, "writeTownFile failed"),
              orSkip(state, saveWithLateFlush, "save failed"));
}

void BM_UnflushedAndFlushedWrite(benchmark::State& state)
{
    runPaired(state, comparison("unflushed"), orSkip(state, writeUnflushed, "plain write failed"),
              orSkip(state, writeFlushed, "plain write failed"));
}

void BM_OpenTownAndHugePageRead(benchmark::State& state)
{
    openPath();
    runPaired(
        state, comparison("open"),
        [&] {
            resetPeakResident();
            const long long before = peakResidentBytes();
            const TownReadResult result = readTownFile(openPath());
            if (!result.ok())
                state.SkipWithError("readTownFile failed");
            g_openPeak = std::max(g_openPeak, peakResidentBytes() - before);
        },
        orSkip(state, readIntoHugePages, "plain read failed"));
}

void BM_SmallAndHugePageRead(benchmark::State& state)
{
    const qint64 bytes = QFile(openPath()).size();
    runPaired(
        state, comparison("small pages"),
        [&] {
            const std::unique_ptr<char[]> buffer(new char[std::size_t(bytes)]);
            if (!readPlainBytes(buffer.get()))
                state.SkipWithError("plain read failed");
        },
        orSkip(state, readIntoHugePages, "plain read failed"));
}

BENCHMARK(BM_SaveTownAndFlushedWrite)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveEarlyAndLateFlush)->Iterations(kFewerRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnflushedAndFlushedWrite)->Iterations(kFewerRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTownAndHugePageRead)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmallAndHugePageRead)->Iterations(kFewerRuns)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    QTemporaryDir folder(QStringLiteral("/tmp/burgolan-bench-XXXXXX"));
    g_folder = folder.path();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double pixelBytes = double(kSide) * kSide * 4;
    std::printf("open of a %d x %d town: extra resident memory %.0f MB for %.0f MB of pixels (%.2fx)\n",
                kSide, kSide, g_openPeak / 1e6, pixelBytes / 1e6, g_openPeak / pixelBytes);
    const Paired& save = comparison("save");
    const Paired& open = comparison("open");
    printInformation("medians: save %.0f ms, flushed plain write %.0f ms, unflushed plain write %.0f ms; open %.0f ms, "
                     "read into huge pages %.0f ms, read into 4 KiB pages %.0f ms",
                     save.oursMedian() * 1e3, save.baselineMedian() * 1e3, comparison("unflushed").oursMedian() * 1e3,
                     open.oursMedian() * 1e3, open.baselineMedian() * 1e3, comparison("small pages").oursMedian() * 1e3);
    printInformationRatio("without huge pages: a read into 4 KiB pages / the read into huge pages",
                          comparison("small pages").ratio());
    printInformationRatio("early writeback: the save / the same save flushed only at its end",
                          comparison("early writeback").ratio());
    printInformationRatio("without the flush: an unflushed write / the flushed one", comparison("unflushed").ratio());
    printRatio("open ratio (readTownFile / read of the same bytes into huge pages, at most 1.3)", open.ratio());
    printRatio("save ratio (writeTownFile / the same bytes written and flushed once, at most 1.3)", save.ratio());
    return 0;
}
