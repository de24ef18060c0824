#include "platform/platform_memory.h"

// CMake's checks decide what this system offers (cmake/platform_checks.cmake); a portable build
// takes every fallback.
#if BURGOLAN_HAVE_MADV_HUGEPAGE || BURGOLAN_HAVE_MADV_POPULATE_WRITE
#include <sys/mman.h>
#endif
#if BURGOLAN_HAVE_SYSCONF_PAGES
#include <unistd.h>
#endif
#if BURGOLAN_HAVE_MALLOC_TRIM
#include <malloc.h>
#endif

#include <cstdlib>

namespace burgolan {

#if BURGOLAN_HAVE_MADV_HUGEPAGE

// An anonymous mapping padded by one huge page, trimmed around an aligned block of `length`.
PixelBlock allocatePixelBlock(std::size_t length, bool hugePages)
{
    const std::size_t padded = length + kPixelBlockAlignment;
    if (padded < length)
        return {};
    void* raw = mmap(nullptr, padded, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return {};
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kPixelBlockAlignment - 1) & ~(std::uintptr_t(kPixelBlockAlignment) - 1);
    const std::size_t head = aligned - start;
    const std::size_t tail = padded - head - length;
    if (head > 0)
        munmap(raw, head);
    if (tail > 0)
        munmap(reinterpret_cast<void*>(aligned + length), tail);
    // Only a hint: without transparent huge pages the mapping still works with small pages.
    if (hugePages)
        madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
    return {reinterpret_cast<void*>(aligned), length, reinterpret_cast<void*>(aligned)};
}

void freePixelBlock(const PixelBlock& block)
{
    if (block.allocation)
        munmap(block.allocation, block.length);
}

bool pixelBlocksCanUseHugePages()
{
    return true;
}

#else

// calloc hands out large blocks as fresh pages from the system, zero without being written, so
// the first touch still costs what it costs and no more. Padded by the alignment to place the
// block on its boundary.
PixelBlock allocatePixelBlock(std::size_t length, bool)
{
    const std::size_t padded = length + kPixelBlockAlignment;
    if (padded < length)
        return {};
    void* raw = std::calloc(padded, 1);
    if (!raw)
        return {};
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kPixelBlockAlignment - 1) & ~(std::uintptr_t(kPixelBlockAlignment) - 1);
    return {reinterpret_cast<void*>(aligned), length, raw};
}

void freePixelBlock(const PixelBlock& block)
{
    std::free(block.allocation);
}

bool pixelBlocksCanUseHugePages()
{
    return false;
}

#endif

#if BURGOLAN_HAVE_MADV_POPULATE_WRITE

bool canBringPagesIn()
{
    return true;
}

bool bringPagesIn(void* begin, std::size_t length)
{
    // An older kernel than 5.14 refuses MADV_POPULATE_WRITE; the caller then stops trying.
    return madvise(begin, length, MADV_POPULATE_WRITE) == 0;
}

#else

// Faulting pages in without this call would mean writing to them, which races the decoder.
bool canBringPagesIn()
{
    return false;
}

bool bringPagesIn(void*, std::size_t)
{
    return false;
}

#endif

#if BURGOLAN_HAVE_SYSCONF_PAGES

std::size_t memoryPageSize()
{
    const long size = sysconf(_SC_PAGESIZE);
    return size > 0 ? std::size_t(size) : 4096;
}

std::int64_t physicalMemoryBytes()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return -1;
    return std::int64_t(pages) * pageSize;
}

#else

std::size_t memoryPageSize()
{
    return 4096;
}

std::int64_t physicalMemoryBytes()
{
    return -1;
}

#endif

#if BURGOLAN_HAVE_MALLOC_TRIM

void giveFreedHeapMemoryBack()
{
    malloc_trim(0);
}

bool canGiveFreedHeapMemoryBack()
{
    return true;
}

#else

// Allocators elsewhere give large freed blocks back on their own; nothing to ask for.
void giveFreedHeapMemoryBack() {}

bool canGiveFreedHeapMemoryBack()
{
    return false;
}

#endif

} // namespace burgolan
