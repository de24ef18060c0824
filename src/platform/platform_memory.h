#pragma once
// Memory from the system for the biggest things the program holds: a town's pixels, the pages
// a decoder is about to write, and the heap memory freed undo steps leave behind. Each has a
// fast path where the system offers one (Linux: huge pages, prefaulting, trimming the heap) and
// a plain one everywhere else.
#include <cstddef>
#include <cstdint>

namespace burgolan {

// Where a town's pixels are kept. `pixels` starts on a kPixelBlockAlignment boundary and its
// `length` bytes read as zero until written; hand the whole block back to freePixelBlock.
struct PixelBlock {
    void* pixels = nullptr;
    std::size_t length = 0;
    void* allocation = nullptr; // what the system handed out, to give back
};

// 2 MiB: one huge page, so that every aligned stretch of a town's pixels can be one.
inline constexpr std::size_t kPixelBlockAlignment = std::size_t(2) << 20;

// Zeroed, aligned memory of `length` bytes (a multiple of kPixelBlockAlignment), on huge pages
// where the system has them and `hugePages` asks for them; pixels is null when there is no memory.
PixelBlock allocatePixelBlock(std::size_t length, bool hugePages);
void freePixelBlock(const PixelBlock& block);

// True where this build asks the system for huge pages (the fallback never does).
bool pixelBlocksCanUseHugePages();

// True where pages can be brought in (faulted in writable) without writing to them, which lets
// a second thread take the kernel's zeroing of a new town off the decoder's thread.
bool canBringPagesIn();
// Brings [begin, begin + length) in; false when the system refused or cannot.
bool bringPagesIn(void* begin, std::size_t length);
// The system's page size in bytes (4096 where it cannot be asked).
std::size_t memoryPageSize();

// The machine's physical memory in bytes; -1 where it cannot be asked.
std::int64_t physicalMemoryBytes();

// Hands the heap's free memory back to the system where the allocator keeps it otherwise (glibc).
// Walks the whole heap: call it after a large amount was freed, not after every free.
void giveFreedHeapMemoryBack();
// True where giveFreedHeapMemoryBack does something.
bool canGiveFreedHeapMemoryBack();

} // namespace burgolan
