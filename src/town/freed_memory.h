#pragma once
// How the memory of dropped undo steps (the pictures of removed and replaced items they held)
// goes back to the system. Freed heap memory stays with the allocator unless it is trimmed, so a
// history that once held many small pictures would keep their memory resident for good.
#include <cstdint>

namespace burgolan {

// Counts the bytes of steps let go and hands free heap memory back to the system once enough
// has gone (trimming walks the whole heap, so not after every small drop), or at once for a
// cleared history.
class FreedHistoryMemory {
public:
    static constexpr std::int64_t kTrimEvery = std::int64_t(8) << 20;

    void dropped(std::int64_t bytes);
    void cleared();

private:
    std::int64_t sinceTrim_ = 0;
};

} // namespace burgolan
