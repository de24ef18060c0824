// Saving and opening a 9999 x 9999 town, each against moving the same bytes without any
// conversion: a plain QSaveFile write, and a read into a freshly allocated buffer.
#include "bench_support.h"

#include "core/bmp/bmp_reader.h"
#include "core/bmp/bmp_writer.h"
#include "core/bmp/town_image.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <vector>

using namespace burgolan;
using namespace burgolan::bench;

namespace {

constexpr int kSide = 9999;
constexpr qint64 kChunk = qint64(4) << 20;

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

// The file both open benchmarks read, written once.
QString openPath()
{
    static const QString path = [] {
        const QString p = g_folder + QStringLiteral("/open.bmp");
        writeTownFile(p, town(), nullptr);
        return p;
    }();
    return path;
}

void savePlainBytes(benchmark::State& state)
{
    static const std::vector<char> chunk(std::size_t(kChunk), '\x5a');
    const qint64 total = townFileBytes(kSide, kSide);
    QSaveFile file(savedPath());
    file.open(QIODevice::WriteOnly);
    for (qint64 left = total; left > 0; left -= kChunk)
        file.write(chunk.data(), std::min(left, kChunk));
    if (!file.commit())
        state.SkipWithError("plain write failed");
}

void saveTown(benchmark::State& state)
{
    if (!writeTownFile(savedPath(), town(), nullptr))
        state.SkipWithError("writeTownFile failed");
}

void openPlainBytes(benchmark::State&)
{
    QFile file(openPath());
    file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    const qint64 size = file.size();
    std::unique_ptr<char[]> bytes(new char[std::size_t(size)]);
    for (qint64 done = 0; done < size;)
        done += file.read(bytes.get() + done, std::min(size - done, kChunk));
    benchmark::DoNotOptimize(bytes.get());
}

long long g_openPeak = 0;

void openTown(benchmark::State& state)
{
    resetPeakResident();
    const long long before = peakResidentBytes();
    const TownReadResult result = readTownFile(openPath());
    if (!result.ok())
        state.SkipWithError("readTownFile failed");
    g_openPeak = std::max(g_openPeak, peakResidentBytes() - before);
}

// Each iteration runs the baseline and our code back to back, taking turns at going first, so
// that a busy machine slows both alike. The reported time is the pair's.
template <void (*Baseline)(benchmark::State&), void (*Ours)(benchmark::State&)>
void runPairs(benchmark::State& state, const char* baselineKey, const char* oursKey)
{
    bool oursFirst = false;
    for (auto _ : state) {
        double pair = 0;
        for (int turn = 0; turn < 2; ++turn) {
            const bool ours = (turn == 0) == oursFirst;
            const auto start = std::chrono::steady_clock::now();
            ours ? Ours(state) : Baseline(state);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            recordTime(ours ? oursKey : baselineKey, seconds);
            pair += seconds;
        }
        state.SetIterationTime(pair);
        oursFirst = !oursFirst;
    }
}

void BM_SaveTownAndPlainWrite(benchmark::State& state)
{
    town();
    runPairs<savePlainBytes, saveTown>(state, "save plain", "save town");
}

void BM_OpenTownAndPlainRead(benchmark::State& state)
{
    openPath();
    runPairs<openPlainBytes, openTown>(state, "open plain", "open town");
}

BENCHMARK(BM_SaveTownAndPlainWrite)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTownAndPlainRead)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);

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
    std::printf("save ratio (writeTownFile / plain QSaveFile write of the same bytes): %.2fx\n",
                ratio("save town", "save plain"));
    std::printf("open ratio (readTownFile / read of the same bytes into a new buffer): %.2fx\n",
                ratio("open town", "open plain"));
    return 0;
}
