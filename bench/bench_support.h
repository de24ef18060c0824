#pragma once
// Helpers shared by the benchmark programs: best times per benchmark and memory peaks.

#include <benchmark/benchmark.h>

#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <map>
#include <string>

namespace burgolan::bench {

// Fastest iteration of each benchmark, in seconds, for the ratios printed at the end.
inline std::map<std::string, double>& bestTimes()
{
    static std::map<std::string, double> times;
    return times;
}

inline void recordTime(const std::string& key, double seconds)
{
    auto [entry, inserted] = bestTimes().try_emplace(key, seconds);
    if (!inserted)
        entry->second = std::min(entry->second, seconds);
}

// Times one call of work as this iteration's time (benchmarks use UseManualTime).
template <typename Work>
void timeIteration(benchmark::State& state, const std::string& key, Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    recordTime(key, seconds);
}

inline double ratio(const std::string& ours, const std::string& baseline)
{
    const auto& times = bestTimes();
    if (!times.count(ours) || !times.count(baseline))
        return std::numeric_limits<double>::quiet_NaN();
    return times.at(ours) / times.at(baseline);
}

// Peak resident memory since the last resetPeakResident(), from /proc/self/status (VmHWM).
inline long long peakResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

// Linux resets the VmHWM peak when "5" is written to clear_refs.
inline void resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace burgolan::bench
