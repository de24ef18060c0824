#pragma once
// The one way the benchmark programs measure a ratio: the two sides run alternately (ours,
// baseline, ours, baseline, ...) after a warm-up run of each, each run timed on its own, and the
// ratio is the median of the pairwise ratios ours_i / baseline_i, so that a slow spell of a
// shared machine lands on both sides of the same pair. Ratio lines end with ": RATIO"; figures
// that are not goals are printed as "information:" lines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace burgolan::bench {

template <typename Work>
double secondsOf(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The median of values (the mean of the middle two for an even count); NaN when empty.
inline double median(std::vector<double> values)
{
    if (values.empty())
        return std::numeric_limits<double>::quiet_NaN();
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The timed runs of one comparison, pair by pair.
struct Paired {
    std::vector<double> ours;
    std::vector<double> baseline;

    double oursMedian() const { return median(ours); }
    double baselineMedian() const { return median(baseline); }
    // The median of ours_i / baseline_i.
    double ratio() const
    {
        std::vector<double> ratios;
        for (std::size_t i = 0; i < std::min(ours.size(), baseline.size()); ++i)
            if (baseline[i] > 0)
                ratios.push_back(ours[i] / baseline[i]);
        return median(ratios);
    }
};

// One warm-up run of each side, then `rounds` rounds of ours then the baseline, each timed.
// `between` runs untimed before every run of either side (putting back what a side changed).
template <typename Ours, typename Baseline, typename Between>
void runPairedRounds(Paired& into, int rounds, Ours&& ours, Baseline&& baseline, Between&& between)
{
    between();
    ours();
    between();
    baseline();
    for (int round = 0; round < rounds; ++round) {
        between();
        into.ours.push_back(secondsOf(ours));
        between();
        into.baseline.push_back(secondsOf(baseline));
    }
}

template <typename Ours, typename Baseline, typename Between>
Paired comparePaired(int rounds, Ours&& ours, Baseline&& baseline, Between&& between)
{
    Paired paired;
    runPairedRounds(paired, rounds, ours, baseline, between);
    return paired;
}

template <typename Ours, typename Baseline>
Paired comparePaired(int rounds, Ours&& ours, Baseline&& baseline)
{
    return comparePaired(rounds, ours, baseline, [] {});
}

// The same for sides that time their own part (set-up around it left out): each call returns
// the seconds of its timed part.
template <typename Ours, typename Baseline>
Paired compareSelfTimed(int rounds, Ours&& ours, Baseline&& baseline)
{
    ours();
    baseline();
    Paired paired;
    for (int round = 0; round < rounds; ++round) {
        paired.ours.push_back(ours());
        paired.baseline.push_back(baseline());
    }
    return paired;
}

// The comparisons a program has run, by name, for those run inside Google Benchmark functions.
inline Paired& comparison(const std::string& name)
{
    static std::map<std::string, Paired> all;
    return all[name];
}

// The same inside a Google Benchmark function: one warm-up of each side before the first
// iteration, then one pair per iteration, whose time is the pair's.
template <typename Ours, typename Baseline>
void runPaired(benchmark::State& state, Paired& into, Ours&& ours, Baseline&& baseline)
{
    ours();
    baseline();
    for (auto _ : state) {
        const double oursSeconds = secondsOf(ours);
        const double baselineSeconds = secondsOf(baseline);
        into.ours.push_back(oursSeconds);
        into.baseline.push_back(baselineSeconds);
        state.SetIterationTime(oursSeconds + baselineSeconds);
    }
}

// "<line>: 1.234" — the line names both sides and, for a goal, its bound ("(at most 1.3)").
inline void printRatio(const char* line, double ratio)
{
    std::printf("%s: %.3f\n", line, ratio);
    std::fflush(stdout);
}

inline void printInformationRatio(const char* line, double ratio)
{
    std::printf("information: %s: %.3f\n", line, ratio);
    std::fflush(stdout);
}

// "information: ..." with printf's formatting, for figures that are not ratios.
inline void printInformation(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    std::fputs("information: ", stdout);
    std::vprintf(format, arguments);
    va_end(arguments);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace burgolan::bench
