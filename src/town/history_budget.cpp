#include "town/history_budget.h"

#include <algorithm>
#include <unistd.h>

namespace burgolan {

std::int64_t defaultHistoryBudget()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return kHistoryBudgetCap;
    return std::min(kHistoryBudgetCap, std::int64_t(pages) * pageSize / 8);
}

} // namespace burgolan
