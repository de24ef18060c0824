// A new blank town (mapped pixels with huge pages asked for, filled on two threads) against the
// memory's own fill limit: the same bytes on the same kind of memory mapped and filled with
// memset on two threads. Beside it, the same town against a one-thread fill, and malloc +
// memset (4 KiB pages) for information: the gain of huge pages.
#include "fill_limit.h"

#include "core/files/bmp/town_image.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

using namespace burgolan;
using namespace burgolan::bench;

namespace {

constexpr QRgb kWhite = 0xffffffffu;
constexpr int kRounds = 7;

std::size_t pixelBytes(int side)
{
    return std::size_t(side) * std::size_t(side) * 4;
}

std::map<int, long long> g_peaks;

// The seconds of making the town; it is let go after the timing, as the bytes of a town
// replaced by another are not part of making the new one.
double createTown(int side)
{
    resetPeakResident();
    const long long before = peakResidentBytes();
    std::optional<QImage> image;
    const double seconds = secondsOf([&] { image = createTownImage(side, side, kWhite); });
    if (!image) {
        std::fprintf(stderr, "createTownImage failed\n");
        std::exit(1);
    }
    benchmark::DoNotOptimize(image->constBits());
    g_peaks[side] = std::max(g_peaks[side], peakResidentBytes() - before);
    return seconds;
}

// The seconds of malloc + memset alone: the block is freed after the timing.
double mallocFill(int side)
{
    void* block = nullptr;
    const double seconds = secondsOf([&] {
        block = std::malloc(pixelBytes(side));
        std::memset(block, 0xff, pixelBytes(side));
    });
    benchmark::DoNotOptimize(block);
    std::free(block);
    return seconds;
}

} // namespace

int main()
{
    std::map<int, Paired> twoThreads;
    std::map<int, Paired> oneThread;
    std::map<int, Paired> smallPages;
    for (int side : {9999, 20000}) {
        const std::size_t bytes = pixelBytes(side);
        const auto town = [side] { return createTown(side); };
        twoThreads[side] = compareSelfTimed(kRounds, town, [bytes] { return timedHugePageFill(bytes, 2); });
        oneThread[side] = compareSelfTimed(kRounds, town, [bytes] { return timedHugePageFill(bytes, 1); });
        smallPages[side] = compareSelfTimed(kRounds, [side] { return mallocFill(side); },
                                            [bytes] { return timedHugePageFill(bytes, 1); });
    }
    for (int side : {9999, 20000}) {
        printInformation("%d x %d town: peak resident %.0f MB for %.0f MB of pixels (%.2fx); medians: town %.0f ms, "
                         "two-thread huge-page fill %.0f ms, one-thread %.0f ms, malloc + memset %.0f ms against a one-thread huge-page fill of %.0f ms beside it",
                         side, side, g_peaks[side] / 1e6, pixelBytes(side) / 1e6,
                         g_peaks[side] / double(pixelBytes(side)), twoThreads[side].oursMedian() * 1e3,
                         twoThreads[side].baselineMedian() * 1e3, oneThread[side].baselineMedian() * 1e3,
                         smallPages[side].oursMedian() * 1e3, smallPages[side].baselineMedian() * 1e3);
        const std::string size = std::to_string(side) + " x " + std::to_string(side);
        printInformationRatio(("without huge pages " + size + ": malloc + memset / one-thread huge-page fill").c_str(),
                              smallPages[side].ratio());
        printInformationRatio(("new town " + size + " (createTownImage / one-thread huge-page map and fill, at most 0.7)").c_str(),
                              oneThread[side].ratio());
    }
    for (int side : {9999, 20000}) {
        const std::string line = "new town " + std::to_string(side) + " x " + std::to_string(side)
            + " (createTownImage / two-thread huge-page map and fill, the memory's fill limit)";
        printRatio(line.c_str(), twoThreads[side].ratio());
    }
    return 0;
}
