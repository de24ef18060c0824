// What a history of many small undo steps leaves resident once it is cleared (Open Town of
// another file clears it): the steps hold 64 MiB of 16 KiB pictures, and the ratio is the
// resident memory still held after clearing over what the steps took. Near 0 where the freed
// heap memory goes back to the system (platform_memory: malloc_trim), near 1 where the allocator
// keeps it. A memory figure, not a time.
#include "bench_support.h"
#include "town/town_document.h"

#include <cstdio>
#include <cstdlib>

using namespace burgolan;
using namespace burgolan::bench;

namespace {

constexpr std::int64_t kBudget = std::int64_t(64) << 20;

QImage picture(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

int main()
{
    TownDocument document;
    document.setHistoryBudget(kBudget);
    document.replaceTown(picture(QSize(1024, 1024), 0xffffffffu));
    const ItemId small = document.addItem(BuildingItem{picture(QSize(64, 64), qRgb(1, 2, 3)), QPoint(0, 0)});
    if (small == 0) {
        std::fprintf(stderr, "the building was not placed\n");
        return 1;
    }
    const long long before = residentBytes();
    for (int k = 0; document.historyBytes() + 16 * 1024 <= kBudget; ++k)
        document.replaceItems({{small, BuildingItem{picture(QSize(64, 64), qRgb(k % 251, 40, 90)), QPoint(0, 0)}}});
    const long long full = residentBytes();
    document.replaceTown(picture(QSize(1024, 1024), 0xffffffffu));
    const long long after = residentBytes();
    printInformation("resident %.1f MiB before the steps, %.1f MiB with them, %.1f MiB once cleared",
                     before / 1048576.0, full / 1048576.0, after / 1048576.0);
    printRatio("resident memory kept after clearing / resident memory the steps took",
               double(after - before) / double(full - before));
    return 0;
}
