// Saving and opening a 9999 x 9999 town, each against moving the same bytes the plainest way
// on the same kind of memory:
//   save: writing the file's bytes through QSaveFile, whose commit flushes them to disk once at
//         the end (our save is as durable);
//   open: reading the file's bytes into fresh memory with huge pages asked for, as a town gets.
// Medians over runs in alternating order. Two labelled extra lines say what the alternatives
// users know cost: a write that never flushes, and a read into ordinary 4 KiB pages.
#include "bench_support.h"

#include "core/files/town_reader.h"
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
constexpr int kRuns = 8;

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

void BM_SaveTownAndFlushedWrite(benchmark::State& state)
{
    town();
    runAlternating(state, "save plain", orSkip(state, writeFlushed, "plain write failed"), "save town",
                   orSkip(state, saveTown, "writeTownFile failed"));
}

void BM_SaveEarlyAndLateFlush(benchmark::State& state)
{
    town();
    runAlternating(state, "save late flush", orSkip(state, saveWithLateFlush, "save failed"), "save early writeback",
                   orSkip(state, saveTown, "writeTownFile failed"));
}

void BM_UnflushedWrite(benchmark::State& state)
{
    for (auto _ : state) {
        timeIteration(state, "save unflushed", orSkip(state, writeUnflushed, "plain write failed"));
    }
}

void BM_OpenTownAndHugePageRead(benchmark::State& state)
{
    const qint64 bytes = QFile(openPath()).size();
    runAlternating(
        state, "open plain",
        [&] {
            const HugePageBuffer buffer{std::size_t(bytes)};
            if (!buffer.data() || !readPlainBytes(buffer.data()))
                state.SkipWithError("plain read failed");
        },
        "open town",
        [&] {
            resetPeakResident();
            const long long before = peakResidentBytes();
            const TownReadResult result = readTownFile(openPath());
            if (!result.ok())
                state.SkipWithError("readTownFile failed");
            g_openPeak = std::max(g_openPeak, peakResidentBytes() - before);
        });
}

void BM_SmallPageRead(benchmark::State& state)
{
    const qint64 bytes = QFile(openPath()).size();
    for (auto _ : state) {
        timeIteration(state, "open small pages", [&] {
            const std::unique_ptr<char[]> buffer(new char[std::size_t(bytes)]);
            if (!readPlainBytes(buffer.get()))
                state.SkipWithError("plain read failed");
        });
    }
}

BENCHMARK(BM_SaveTownAndFlushedWrite)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveEarlyAndLateFlush)->Iterations(kRuns / 2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnflushedWrite)->Iterations(kRuns / 2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTownAndHugePageRead)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmallPageRead)->Iterations(kRuns / 2)->UseManualTime()->Unit(benchmark::kMillisecond);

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
    std::printf("medians: save %.0f ms, flushed plain write %.0f ms, unflushed plain write %.0f ms; "
                "open %.0f ms, read into huge pages %.0f ms, read into 4 KiB pages %.0f ms\n",
                medianTime("save town") * 1e3, medianTime("save plain") * 1e3, medianTime("save unflushed") * 1e3,
                medianTime("open town") * 1e3, medianTime("open plain") * 1e3,
                medianTime("open small pages") * 1e3);
    std::printf("without huge pages (information): a read into 4 KiB pages takes %.2fx the read into huge pages\n",
                ratio("open small pages", "open plain"));
    std::printf("early writeback (information): the save takes %.2fx the same save flushed only at its end\n",
                ratio("save early writeback", "save late flush"));
    std::printf("without the flush (information): an unflushed write takes %.2fx the flushed one\n",
                ratio("save unflushed", "save plain"));
    std::printf("open ratio (readTownFile / read of the same bytes into huge pages, at most 1.3): %.2f\n",
                ratio("open town", "open plain"));
    std::printf("save ratio (writeTownFile / the same bytes written and flushed once, at most 1.3): %.2f\n",
                ratio("save town", "save plain"));
    return 0;
}
