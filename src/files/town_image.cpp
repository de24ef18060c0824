#include "files/town_image.h"

#include "files/number_reading.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace burgolan {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

struct Mapping {
    void* base;
    std::size_t length;
};

void unmapTown(void* info)
{
    auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->base, mapping->length);
    delete mapping;
}

} // namespace

std::optional<QImage> allocateTownImage(int width, int height)
{
    if (width < kMinTownSide || width > kMaxTownSide || height < kMinTownSide || height > kMaxTownSide)
        return std::nullopt;
    const qsizetype bytesPerLine = qsizetype(width) * 4;
    const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(height);
    // Map one huge page more than needed so the pixels can start on a huge-page boundary,
    // then give the unused head and tail back.
    const std::size_t mapped = bytes + kHugePage;
    void* raw = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return std::nullopt;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::size_t head = aligned - start;
    const std::size_t pageSize = 4096;
    const std::size_t length = (bytes + pageSize - 1) & ~(pageSize - 1);
    if (head > 0)
        munmap(raw, head);
    if (mapped - head > length)
        munmap(reinterpret_cast<void*>(aligned + length), mapped - head - length);
    void* pixels = reinterpret_cast<void*>(aligned);
    // Advice only: without transparent huge pages the mapping still works, just slower.
    madvise(pixels, length, MADV_HUGEPAGE);

    auto* mapping = new Mapping{pixels, length};
    QImage image(static_cast<uchar*>(pixels), width, height, bytesPerLine, QImage::Format_RGB32,
                 unmapTown, mapping);
    if (image.isNull()) {
        unmapTown(mapping);
        return std::nullopt;
    }
    return image;
}

void fillTownImage(QImage& image, QRgb color)
{
    if (image.isNull())
        return;
    // bits() on an image that owns its buffer alone does not copy it.
    uchar* bits = image.bits();
    const QRgb pixel = 0xff000000u | color;
    const qsizetype rowBytes = qsizetype(image.width()) * 4;
    if (image.bytesPerLine() == rowBytes) {
        const std::size_t count = std::size_t(image.sizeInBytes()) / 4;
        if (pixel == 0xffffffffu)
            std::memset(bits, 0xff, count * 4);
        else
            std::fill_n(reinterpret_cast<QRgb*>(bits), count, pixel);
        return;
    }
    for (int y = 0; y < image.height(); ++y)
        std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(y)), image.width(), pixel);
}

} // namespace burgolan
