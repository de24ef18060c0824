/*
 * Places patch pixels by size: large ones go in a mapping that QImage hands to a cleanup function,
 * small ones in QImage's own heap buffer. Dropped bytes add up in a counter until a heap trim is
 * due.
 */
#include "town/patch_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <new>

namespace burgolan {
namespace {

// munmap needs the length as well as the address, but QImage passes its cleanup a single pointer.
struct Mapping {
    void* address = nullptr;
    std::size_t length = 0;
};

void unmapPatchPixels(void* info)
{
    auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->address, mapping->length);
    delete mapping;
}

QImage mappedImage(QSize size, QImage::Format format, qsizetype bytesPerLine)
{
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(size.height());
    // Rounds up to whole pages: with 4096-byte pages, 300000 bytes become 74 pages, or 303104
    // bytes.
    const std::size_t length = (bytes + page - 1) / page * page;
    void* pixels = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pixels == MAP_FAILED)
        return {};
    auto* mapping = new (std::nothrow) Mapping{pixels, length};
    if (!mapping) {
        munmap(pixels, length);
        return {};
    }
    // From here the image owns the mapping, and the cleanup runs once the last copy sharing the
    // buffer goes.
    QImage image(static_cast<uchar*>(pixels), size.width(), size.height(), bytesPerLine, format, unmapPatchPixels,
                 mapping);
    if (image.isNull())
        unmapPatchPixels(mapping); // QImage refused the buffer and will never call the cleanup
    return image;
}

void trimHeap()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

QImage allocatePatchPixels(QSize size, QImage::Format format)
{
    if (size.isEmpty())
        return {};
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    // Rows start on 32-bit boundaries, as in any QImage.
    const qsizetype bytesPerLine = (qsizetype(size.width()) * depth + 31) / 32 * 4;
    // At 32 bits, 256 by 256 pixels make 262144 bytes, exactly the limit, and so get a mapping.
    if (bytesPerLine * size.height() >= kOwnMappingBytes)
        return mappedImage(size, format, bytesPerLine);
    return QImage(size, format);
}

void FreedPatchMemory::dropped(std::int64_t bytes)
{
    sinceTrim_ += bytes;
    if (sinceTrim_ >= kTrimEvery)
        cleared();
}

void FreedPatchMemory::cleared()
{
    sinceTrim_ = 0;
    trimHeap();
}

} // namespace burgolan
