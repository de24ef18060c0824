#pragma once
// The memory's own fill limit for a town's bytes: fresh memory of the kind a town gets (huge
// pages asked for) mapped and filled with memset, on two threads as a town is filled, or on one.
#include "bench_support.h"

#include "core/side_by_side.h"

#include <cstring>
#include <optional>

namespace burgolan::bench {

// Fills `buffer` of `bytes` on `threads` threads (one or two).
inline void fillHugePages(const HugePageBuffer& buffer, std::size_t bytes, int threads)
{
    char* data = buffer.data();
    if (threads < 2) {
        std::memset(data, 0xff, bytes);
    } else {
        const std::size_t half = bytes / 2;
        runSideBySide([&] { std::memset(data + half, 0xff, bytes - half); }, [&] { std::memset(data, 0xff, half); });
    }
    benchmark::DoNotOptimize(data);
}

// The seconds of mapping and filling alone: the memory is let go after the timing.
inline double timedHugePageFill(std::size_t bytes, int threads)
{
    std::optional<HugePageBuffer> buffer;
    return secondsOf([&] {
        buffer.emplace(bytes);
        fillHugePages(*buffer, bytes, threads);
    });
}

} // namespace burgolan::bench
