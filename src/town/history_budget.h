#pragma once
// How many bytes the undo history may keep: the items its steps hold, their pictures included.
#include <cstdint>

namespace burgolan {

inline constexpr std::int64_t kHistoryBudgetCap = std::int64_t(512) << 20; // 512 MiB

// 512 MiB, or an eighth of the machine's physical memory where that is less.
std::int64_t defaultHistoryBudget();

} // namespace burgolan
