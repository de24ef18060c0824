#pragma once
// Helpers shared by the benchmark programs: median times, alternating runs, memory like a
// town's for baselines, and memory peaks.

#include <benchmark/benchmark.h>

#include <QFile>

#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace burgolan::bench {

// Every timed run of each benchmark side, in seconds, for the medians and ratios printed at
// the end.
inline std::map<std::string, std::vector<double>>& samples()
{
    static std::map<std::string, std::vector<double>> times;
    return times;
}

inline void recordTime(const std::string& key, double seconds)
{
    samples()[key].push_back(seconds);
}

// The median of key's runs (the mean of the middle two for an even count); NaN without runs.
inline double medianTime(const std::string& key)
{
    const auto found = samples().find(key);
    if (found == samples().end() || found->second.empty())
        return std::numeric_limits<double>::quiet_NaN();
    std::vector<double> sorted = found->second;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t middle = sorted.size() / 2;
    return sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

template <typename Work>
double secondsOf(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Times one call of work as this iteration's time (benchmarks use UseManualTime).
template <typename Work>
void timeIteration(benchmark::State& state, const std::string& key, Work&& work)
{
    const double seconds = secondsOf(work);
    state.SetIterationTime(seconds);
    recordTime(key, seconds);
}

// Each iteration runs the baseline and ours back to back, taking turns at going first, so that
// a busy machine or a warm cache favours neither side. The iteration's time is the pair's.
template <typename Baseline, typename Ours>
void runAlternating(benchmark::State& state, const std::string& baselineKey, Baseline&& baseline,
                    const std::string& oursKey, Ours&& ours)
{
    bool oursFirst = false;
    for (auto _ : state) {
        double pair = 0;
        for (int turn = 0; turn < 2; ++turn) {
            const bool oursNow = (turn == 0) == oursFirst;
            const double seconds = oursNow ? secondsOf(ours) : secondsOf(baseline);
            recordTime(oursNow ? oursKey : baselineKey, seconds);
            pair += seconds;
        }
        state.SetIterationTime(pair);
        oursFirst = !oursFirst;
    }
}

inline double ratio(const std::string& ours, const std::string& baseline)
{
    return medianTime(ours) / medianTime(baseline);
}

// An anonymous mapping with transparent huge pages asked for, aligned to 2 MiB: the memory kind
// a town gets, for baselines that must first-touch memory the way a town does.
class HugePageBuffer {
public:
    explicit HugePageBuffer(std::size_t bytes)
    {
        constexpr std::size_t huge = std::size_t(2) << 20;
        length_ = (bytes + huge - 1) / huge * huge;
        raw_ = mmap(nullptr, length_ + huge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw_ == MAP_FAILED) {
            raw_ = nullptr;
            return;
        }
        const auto start = reinterpret_cast<std::uintptr_t>(raw_);
        data_ = reinterpret_cast<char*>((start + huge - 1) & ~(std::uintptr_t(huge) - 1));
        madvise(data_, length_, MADV_HUGEPAGE);
    }
    ~HugePageBuffer()
    {
        if (raw_)
            munmap(raw_, length_ + (std::size_t(2) << 20));
    }
    HugePageBuffer(const HugePageBuffer&) = delete;
    HugePageBuffer& operator=(const HugePageBuffer&) = delete;

    char* data() const { return data_; }

private:
    void* raw_ = nullptr;
    char* data_ = nullptr;
    std::size_t length_ = 0;
};

// A memory figure of this process from /proc/self/status ("VmRSS:", "VmHWM:"), in bytes.
inline long long statusBytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

// Resident memory now.
inline long long residentBytes()
{
    return statusBytes("VmRSS:");
}

// Peak resident memory since the last resetPeakResident().
inline long long peakResidentBytes()
{
    return statusBytes("VmHWM:");
}

// Linux resets the VmHWM peak when "5" is written to clear_refs.
inline void resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace burgolan::bench
