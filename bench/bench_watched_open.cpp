// What watching an open costs: reading a town file through the watched device (bytes counted,
// Cancel checked at every read) against reading the same file plainly, for a BMP (its two bands
// read at offsets) and a PNG (libpng's many small reads). Medians over runs in alternating order.
#include "bench_support.h"

#include "core/files/bmp/bmp_writer.h"
#include "core/files/bmp/town_image.h"
#include "core/files/read_watch.h"
#include "town/files/town_reader.h"

#include <QImage>
#include <QTemporaryDir>

using namespace burgolan;
using namespace burgolan::bench;

namespace {

constexpr int kSide = 6000;
constexpr int kRuns = 8;

QString g_folder;

QImage town()
{
    QImage made = *createTownImage(kSide, kSide, qRgb(255, 255, 255));
    for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<QRgb*>(made.scanLine(y));
        for (int x = 0; x < kSide; ++x)
            row[x] = qRgb(x & 255, y & 255, (x ^ y) & 255);
    }
    return made;
}

// The BMP and PNG files every run reads, written once.
QString filePath(const char* format)
{
    static const QString bmp = [] {
        const QString p = g_folder + QStringLiteral("/town.bmp");
        writeTownFile(p, town(), nullptr);
        return p;
    }();
    static const QString png = [] {
        const QString p = g_folder + QStringLiteral("/town.png");
        town().save(p, "PNG", 1);
        return p;
    }();
    return qstrcmp(format, "bmp") == 0 ? bmp : png;
}

void compare(benchmark::State& state, const char* format)
{
    const QString path = filePath(format);
    const std::string name(format);
    runPaired(
        state, comparison(name),
        [&] {
            ReadWatch watch;
            if (!readTownFile(path, watch).ok())
                state.SkipWithError("watched read failed");
        },
        [&] {
            if (!readTownFile(path).ok())
                state.SkipWithError("plain read failed");
        });
}

void BM_WatchedBmp(benchmark::State& state) { compare(state, "bmp"); }
void BM_WatchedPng(benchmark::State& state) { compare(state, "png"); }

BENCHMARK(BM_WatchedBmp)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WatchedPng)->Iterations(kRuns / 2)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    QTemporaryDir folder(QStringLiteral("/tmp/burgolan-bench-XXXXXX"));
    g_folder = folder.path();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const Paired& bmp = comparison("bmp");
    const Paired& png = comparison("png");
    printInformation("medians: BMP %.0f ms plain, %.0f ms watched; PNG %.0f ms plain, %.0f ms watched",
                     bmp.baselineMedian() * 1e3, bmp.oursMedian() * 1e3, png.baselineMedian() * 1e3,
                     png.oursMedian() * 1e3);
    printInformationRatio("PNG watched / plain", png.ratio());
    printRatio("watched open ratio (BMP read through the watched device / read plainly, about 1)", bmp.ratio());
    return 0;
}
