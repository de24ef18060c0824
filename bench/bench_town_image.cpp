// A new blank town (mapped pixels with huge pages asked for, filled on two threads) against the
// same bytes made the plainest way on the same kind of memory: one thread mapping them with
// MADV_HUGEPAGE and filling them. Medians over runs in alternating order. A labelled line gives
// malloc + memset (4 KiB pages) for information: the gain of huge pages.
#include "bench_support.h"

#include "core/files/bmp/town_image.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace burgolan;
using namespace burgolan::bench;

namespace {

constexpr QRgb kWhite = 0xffffffffu;

std::string key(const char* what, int side)
{
    return std::string(what) + " " + std::to_string(side);
}

std::size_t pixelBytes(int side)
{
    return std::size_t(side) * std::size_t(side) * 4;
}

std::map<int, long long> g_peaks;

void BM_CreateTownAndHugePageFill(benchmark::State& state)
{
    const int side = int(state.range(0));
    runAlternating(
        state, key("huge fill", side),
        [&] {
            const HugePageBuffer buffer(pixelBytes(side));
            std::memset(buffer.data(), 0xff, pixelBytes(side)); // white: the town's colour
            benchmark::DoNotOptimize(buffer.data());
        },
        key("town", side),
        [&] {
            resetPeakResident();
            const long long before = peakResidentBytes();
            std::optional<QImage> image = createTownImage(side, side, kWhite);
            if (!image)
                state.SkipWithError("createTownImage failed");
            benchmark::DoNotOptimize(image->constBits());
            g_peaks[side] = std::max(g_peaks[side], peakResidentBytes() - before);
        });
}

void BM_MallocMemset(benchmark::State& state)
{
    const int side = int(state.range(0));
    for (auto _ : state) {
        timeIteration(state, key("malloc", side), [&] {
            void* block = std::malloc(pixelBytes(side));
            std::memset(block, 0xff, pixelBytes(side));
            benchmark::DoNotOptimize(block);
            std::free(block);
        });
    }
}

BENCHMARK(BM_CreateTownAndHugePageFill)->Arg(9999)->Arg(20000)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MallocMemset)->Arg(9999)->Arg(20000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (int side : {9999, 20000}) {
        std::printf("%d x %d town: peak resident %.0f MB for %.0f MB of pixels (%.2fx); medians: town %.0f ms, "
                    "huge-page fill %.0f ms, malloc + memset %.0f ms\n",
                    side, side, g_peaks[side] / 1e6, pixelBytes(side) / 1e6, g_peaks[side] / double(pixelBytes(side)),
                    medianTime(key("town", side)) * 1e3, medianTime(key("huge fill", side)) * 1e3,
                    medianTime(key("malloc", side)) * 1e3);
    }
    for (int side : {9999, 20000}) {
        std::printf("without huge pages (information) %d x %d: malloc + memset takes %.2fx the huge-page fill\n", side,
                    side, ratio(key("malloc", side), key("huge fill", side)));
    }
    for (int side : {9999, 20000}) {
        std::printf("new town ratio %d x %d (createTownImage / one-thread huge-page map and fill, at most 0.7): %.2f\n",
                    side, side, ratio(key("town", side), key("huge fill", side)));
    }
    return 0;
}
