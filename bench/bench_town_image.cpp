// A new blank town: mapped pixels with huge pages plus one fill, against malloc + memset of the
// same bytes (whose first touch goes page by page).
#include "bench_support.h"

#include "core/bmp/town_image.h"

#include <cstdlib>
#include <cstring>

using namespace burgolan;
using namespace burgolan::bench;

namespace {

std::string key(const char* what, int side)
{
    return std::string(what) + " " + std::to_string(side);
}

void BM_MallocMemset(benchmark::State& state)
{
    const int side = int(state.range(0));
    const std::size_t bytes = std::size_t(side) * side * 4;
    for (auto _ : state) {
        timeIteration(state, key("malloc", side), [&] {
            void* block = std::malloc(bytes);
            std::memset(block, 0xff, bytes);
            benchmark::DoNotOptimize(block);
            std::free(block);
        });
    }
    state.SetBytesProcessed(state.iterations() * qint64(bytes));
}

std::map<int, long long> g_peaks;

void BM_CreateTown(benchmark::State& state)
{
    const int side = int(state.range(0));
    for (auto _ : state) {
        resetPeakResident();
        const long long before = peakResidentBytes();
        timeIteration(state, key("town", side), [&] {
            std::optional<QImage> image = createTownImage(side, side, qRgb(255, 255, 255));
            if (!image)
                state.SkipWithError("allocateTownImage failed");
            benchmark::DoNotOptimize(image->constBits());
            g_peaks[side] = std::max(g_peaks[side], peakResidentBytes() - before);
        });
    }
    state.SetBytesProcessed(state.iterations() * qint64(side) * side * 4);
}

BENCHMARK(BM_MallocMemset)->Arg(9999)->Arg(20000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateTown)->Arg(9999)->Arg(20000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (int side : {9999, 20000}) {
        const double pixelBytes = double(side) * side * 4;
        std::printf("%d x %d town: peak resident %.0f MB for %.0f MB of pixels (%.2fx)\n", side, side,
                    g_peaks[side] / 1e6, pixelBytes / 1e6, g_peaks[side] / pixelBytes);
    }
    for (int side : {9999, 20000}) {
        std::printf("new town ratio %d x %d (allocateTownImage + fill / malloc + memset): %.2fx\n", side, side,
                    ratio(key("town", side), key("malloc", side)));
    }
    return 0;
}
