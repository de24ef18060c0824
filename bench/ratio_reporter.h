#pragma once
// A console reporter that also keeps each benchmark's mean time per iteration, so a
// benchmark program can print ratios between runs of the same process as its last lines.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.iterations > 0)
                seconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }
    double time(const std::string& name) const
    {
        const auto it = seconds_.find(name);
        return it == seconds_.end() ? 0.0 : it->second;
    }
    void printRatio(const char* label, const std::string& numerator, const std::string& denominator) const
    {
        const double bottom = time(denominator);
        std::printf("%s: %.3f\n", label, bottom > 0 ? time(numerator) / bottom : 0.0);
    }

private:
    std::map<std::string, double> seconds_;
};
