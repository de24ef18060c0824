#include "core/files/bmp/town_image.h"

#include "core/side_by_side.h"
#include "platform/platform_memory.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>

namespace burgolan {
namespace {

// Below this, starting a thread costs more than the second core saves.
constexpr qsizetype kParallelFillBytes = qsizetype(32) << 20;

std::atomic<bool> hugePagesAskedFor{true};

void freeTownPixels(void* info)
{
    auto* block = static_cast<PixelBlock*>(info);
    freePixelBlock(*block);
    delete block;
}

// Sets count pixels from begin to value, sixteen bytes per store: filling a new town runs at
// the memory's speed only when the stores are that wide, and a loop of unknown length is not
// widened by the compiler at this optimisation level.
void fillPixels(QRgb* begin, std::size_t count, QRgb value)
{
    using Block = QRgb __attribute__((vector_size(16), may_alias));
    while (count > 0 && reinterpret_cast<std::uintptr_t>(begin) % sizeof(Block) != 0) {
        *begin++ = value;
        --count;
    }
    const Block block = {value, value, value, value};
    auto* blocks = reinterpret_cast<Block*>(begin);
    const std::size_t blockCount = count / 4;
    for (std::size_t i = 0; i < blockCount; ++i)
        blocks[i] = block;
    std::fill_n(begin + blockCount * 4, count % 4, value);
}

// Sets rows [first, last) of a 32-bit image to value: one run when the rows are contiguous.
void fillRows(QImage& image, int first, int last, QRgb value)
{
    const qsizetype width = image.width();
    if (first >= last)
        return;
    // The caller detached the image; scanLine would try again from two threads at once.
    auto* begin = reinterpret_cast<QRgb*>(const_cast<uchar*>(image.constScanLine(first)));
    if (image.bytesPerLine() == width * 4) {
        fillPixels(begin, std::size_t(width) * std::size_t(last - first), value);
        return;
    }
    for (int y = first; y < last; ++y)
        fillPixels(reinterpret_cast<QRgb*>(const_cast<uchar*>(image.constScanLine(y))), std::size_t(width), value);
}

} // namespace

bool isValidTownSize(int width, int height)
{
    return width >= 1 && width <= kMaxTownSide && height >= 1 && height <= kMaxTownSide;
}

void askForHugePages(bool ask)
{
    hugePagesAskedFor.store(ask, std::memory_order_relaxed);
}

std::optional<QImage> allocateTownImage(int width, int height)
{
    if (!isValidTownSize(width, height))
        return std::nullopt;
    const qsizetype bytesPerLine = qsizetype(width) * 4;
    // Round up to whole huge pages so the block's last page can be a huge page too.
    const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(height);
    const std::size_t length = (bytes + kPixelBlockAlignment - 1) & ~(kPixelBlockAlignment - 1);

    auto* block = new (std::nothrow) PixelBlock;
    if (!block)
        return std::nullopt;
    *block = allocatePixelBlock(length, hugePagesAskedFor.load(std::memory_order_relaxed));
    if (!block->pixels) {
        delete block;
        return std::nullopt;
    }
    QImage image(static_cast<uchar*>(block->pixels), width, height, bytesPerLine, QImage::Format_RGB32,
                 freeTownPixels, block);
    if (image.isNull()) {
        // QImage refused the buffer and will never call the cleanup function.
        freeTownPixels(block);
        return std::nullopt;
    }
    return image;
}

void fillTownImage(QImage& image, QRgb colour)
{
    if (image.isNull())
        return;
    if (image.depth() != 32) {
        image.fill(colour);
        return;
    }
    const QRgb value = colour | 0xff000000u;
    const int height = image.height();
    image.bits(); // detach here, once, before two threads write
    // The fill is the first touch of a new town's pages: with two bands on two threads, the
    // kernel zeroes them on both cores.
    if (image.sizeInBytes() < kParallelFillBytes) {
        fillRows(image, 0, height, value);
        return;
    }
    const int split = height / 2;
    runSideBySide([&] { fillRows(image, split, height, value); }, [&] { fillRows(image, 0, split, value); });
}

std::optional<QImage> createTownImage(int width, int height, QRgb colour)
{
    auto image = allocateTownImage(width, height);
    if (image)
        fillTownImage(*image, colour);
    return image;
}

} // namespace burgolan
