#include "town/freed_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace burgolan {
namespace {

void trimHeap()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

void FreedHistoryMemory::dropped(std::int64_t bytes)
{
    sinceTrim_ += bytes;
    if (sinceTrim_ >= kTrimEvery)
        cleared();
}

void FreedHistoryMemory::cleared()
{
    sinceTrim_ = 0;
    trimHeap();
}

} // namespace burgolan
