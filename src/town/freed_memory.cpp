#include "town/freed_memory.h"

#include "platform/platform_memory.h"

namespace burgolan {

void FreedHistoryMemory::dropped(std::int64_t bytes)
{
    sinceTrim_ += bytes;
    if (sinceTrim_ >= kTrimEvery)
        cleared();
}

void FreedHistoryMemory::cleared()
{
    sinceTrim_ = 0;
    giveFreedHeapMemoryBack();
}

} // namespace burgolan
