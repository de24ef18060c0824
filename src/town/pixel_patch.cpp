/*
 * Copies a rectangle of pixels out of the town, and later exchanges it with the town in place.
 * Offsets come straight from the rectangle with no bounds check, so it must lie inside the town,
 * and the patch must keep the town's format.
 */
#include "town/pixel_patch.h"

#include "town/patch_memory.h"

#include <algorithm>
#include <cstring>

namespace burgolan {

PixelPatch capturePatch(const QImage& town, const QRect& rect)
{
    QImage pixels = allocatePatchPixels(rect.size(), town.format());
    // The null image tells the caller that nothing was kept, so the old pixels cannot be restored.
    if (pixels.isNull())
        return {rect, pixels};
    // Indexed pixels mean nothing without their colour table.
    pixels.setColorTable(town.colorTable());
    const std::size_t depthBytes = std::size_t(town.depth() / 8);
    const std::size_t rowBytes = std::size_t(rect.width()) * depthBytes;
    // At 32 bits, x = 10 and width 3 give offset 40 and 12 bytes a row.
    const std::size_t offset = std::size_t(rect.x()) * depthBytes;
    for (int row = 0; row < rect.height(); ++row)
        std::memcpy(pixels.scanLine(row), town.constScanLine(rect.y() + row) + offset, rowBytes);
    return {rect, pixels};
}

void swapPatch(QImage& town, PixelPatch& patch)
{
    if (patch.pixels.isNull() || patch.rect.isEmpty())
        return;
    const int depthBytes = town.depth() / 8;
    const std::size_t rowBytes = std::size_t(patch.rect.width()) * depthBytes;
    const std::size_t offset = std::size_t(patch.rect.x()) * depthBytes;
    // Non-const scanLine() on the sole owner writes in place; the patch is ours alone too.
    constexpr std::size_t kChunk = 4096;
    unsigned char buffer[kChunk];
    for (int row = 0; row < patch.rect.height(); ++row) {
        unsigned char* townRow = town.scanLine(patch.rect.y() + row) + offset;
        unsigned char* patchRow = patch.pixels.scanLine(row);
        for (std::size_t done = 0; done < rowBytes; done += kChunk) {
            // A row of 10000 bytes goes in pieces of 4096, 4096 and 1808.
            const std::size_t n = std::min(kChunk, rowBytes - done);
            std::memcpy(buffer, townRow + done, n);
            std::memcpy(townRow + done, patchRow + done, n);
            std::memcpy(patchRow + done, buffer, n);
        }
    }
}

} // namespace burgolan
