#pragma once
// The memory's own fill limit for a town's bytes: fresh memory of the kind a town gets (huge
// pages asked for) mapped and filled with memset, on two threads as a town is filled, or on one.
#include "bench_support.h"

#include "core/side_by_side.h"

#include <cstring>

namespace burgolan::bench {

inline void hugePageFill(std::size_t bytes, int threads)
{
    const HugePageBuffer buffer(bytes);
    char* data = buffer.data();
    if (threads < 2) {
        std::memset(data, 0xff, bytes);
    } else {
        const std::size_t half = bytes / 2;
        runSideBySide([&] { std::memset(data + half, 0xff, bytes - half); }, [&] { std::memset(data, 0xff, half); });
    }
    benchmark::DoNotOptimize(data);
}

} // namespace burgolan::bench
