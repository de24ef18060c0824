#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

// Keeps the benchmark build alive until the feature benchmarks land.
static void BM_MemsetBaseline(benchmark::State& state)
{
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        std::memset(buffer.data(), 0x7f, buffer.size());
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_MemsetBaseline);
BENCHMARK_MAIN();
