#include "core/files/bmp/pages_ahead.h"

#include "platform/platform_memory.h"

#include <cstdint>
#include <system_error>

namespace burgolan {
namespace {

constexpr std::size_t kStep = std::size_t(2) << 20; // one huge page at a time

// Faults [begin, end) in writable, kStep at a time in the given order, until stop is set or the
// system refuses (an older kernel: the decoder then faults alone).
void bringIn(std::uintptr_t begin, std::uintptr_t end, PagesAhead::Order order, const std::atomic<bool>& stop)
{
    const std::size_t count = (end - begin + kStep - 1) / kStep;
    for (std::size_t i = 0; i < count && !stop.load(std::memory_order_relaxed); ++i) {
        const std::size_t index = order == PagesAhead::Order::TopDown ? i : count - 1 - i;
        const std::uintptr_t from = begin + index * kStep;
        const std::uintptr_t to = std::min(from + kStep, end);
        if (!bringPagesIn(reinterpret_cast<void*>(from), to - from))
            return;
    }
}

} // namespace

PagesAhead::PagesAhead(QImage& image, Order order)
{
    // Without a way to bring pages in unwritten, the decoder faults them alone.
    if (image.isNull() || image.sizeInBytes() < kMinBytes || !canBringPagesIn())
        return;
    // Pages are brought in whole: round the range out to them. Pages shared with other data
    // are faulted in too, which changes nothing in them.
    const auto page = std::uintptr_t(memoryPageSize());
    const auto start = reinterpret_cast<std::uintptr_t>(image.bits());
    const auto first = start & ~(page - 1);
    const auto last = start + std::uintptr_t(image.sizeInBytes());
    try {
        thread_ = std::thread(bringIn, first, last, order, std::cref(stop_));
    } catch (const std::system_error&) {
        // No thread: the decoder brings its pages in itself, as it always could.
    }
}

PagesAhead::~PagesAhead()
{
    stop_.store(true, std::memory_order_relaxed);
    if (thread_.joinable())
        thread_.join();
}

} // namespace burgolan
