#include "town/history_budget.h"

#include "platform/platform_memory.h"

#include <algorithm>

namespace burgolan {

std::int64_t defaultHistoryBudget()
{
    const std::int64_t physical = physicalMemoryBytes();
    if (physical <= 0)
        return kHistoryBudgetCap;
    return std::min(kHistoryBudgetCap, physical / 8);
}

} // namespace burgolan
