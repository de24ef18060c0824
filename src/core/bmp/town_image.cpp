#include "core/bmp/town_image.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <new>

namespace burgolan {
namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

// What the cleanup function needs to give the mapping back.
struct Mapping {
    void* address = nullptr;
    std::size_t length = 0;
};

void unmapTownPixels(void* info)
{
    auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->address, mapping->length);
    delete mapping;
}

// Maps length bytes starting on a huge-page boundary (so every 2 MiB stretch can be one huge
// page), trimming the slack around it. Returns the aligned block or nullptr.
void* mapAligned(std::size_t length)
{
    const std::size_t padded = length + kHugePage;
    if (padded < length)
        return nullptr;
    void* raw = mmap(nullptr, padded, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(std::uintptr_t(kHugePage) - 1);
    const std::size_t head = aligned - start;
    const std::size_t tail = padded - head - length;
    if (head > 0)
        munmap(raw, head);
    if (tail > 0)
        munmap(reinterpret_cast<void*>(aligned + length), tail);
    // Only a hint: without transparent huge pages the mapping still works with small pages.
    madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

} // namespace

bool isValidTownSize(int width, int height)
{
    return width >= 1 && width <= kMaxTownSide && height >= 1 && height <= kMaxTownSide;
}

std::optional<QImage> allocateTownImage(int width, int height)
{
    if (!isValidTownSize(width, height))
        return std::nullopt;
    const qsizetype bytesPerLine = qsizetype(width) * 4;
    // Round up to whole huge pages so the mapping's last page can be a huge page too.
    const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(height);
    const std::size_t length = (bytes + kHugePage - 1) & ~(kHugePage - 1);

    void* pixels = mapAligned(length);
    if (!pixels)
        return std::nullopt;
    auto* mapping = new (std::nothrow) Mapping{pixels, length};
    if (!mapping) {
        munmap(pixels, length);
        return std::nullopt;
    }
    QImage image(static_cast<uchar*>(pixels), width, height, bytesPerLine, QImage::Format_RGB32,
                 unmapTownPixels, mapping);
    if (image.isNull()) {
        // QImage refused the buffer and will never call the cleanup function.
        unmapTownPixels(mapping);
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
    const qsizetype width = image.width();
    if (image.bytesPerLine() == width * 4) {
        auto* first = reinterpret_cast<QRgb*>(image.bits());
        std::fill_n(first, width * image.height(), value);
        return;
    }
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill_n(row, width, value);
    }
}

std::optional<QImage> createTownImage(int width, int height, QRgb colour)
{
    auto image = allocateTownImage(width, height);
    if (image)
        fillTownImage(*image, colour);
    return image;
}

} // namespace burgolan
