// The preview picture of a 9999 x 9999 town against one QImage::copy() of the same town.
// The last line printed is the ratio preview time / copy time (goal: at most 3).
#include "core/preview_fit.h"
#include "core/preview_picture.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <cstdio>
#include <map>
#include <string>

namespace {

const QImage& bigTown()
{
    static const QImage town = [] {
        QImage image(9999, 9999, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                row[x] = qRgb(x & 255, y & 255, (x ^ y) & 255);
        }
        return image;
    }();
    return town;
}

void BM_TownCopy(benchmark::State& state)
{
    const QImage& town = bigTown();
    for (auto _ : state) {
        QImage copy = town.copy();
        benchmark::DoNotOptimize(copy.constBits());
    }
}

void BM_PreviewPicture(benchmark::State& state)
{
    const QImage& town = bigTown();
    const QSize size = burgolan::previewLayout(town.size()).picture.size();
    for (auto _ : state) {
        QImage picture = burgolan::previewPicture(town, size);
        benchmark::DoNotOptimize(picture.constBits());
    }
}

BENCHMARK(BM_TownCopy)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PreviewPicture)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Prints as usual and keeps each benchmark's time per iteration for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_None) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            seconds[run.run_name.function_name] = run.GetAdjustedRealTime();
            cpuSeconds[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
    }
    std::map<std::string, double> seconds;
    std::map<std::string, double> cpuSeconds;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bigTown();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double copy = reporter.seconds["BM_TownCopy"];
    const double preview = reporter.seconds["BM_PreviewPicture"];
    const double copyCpu = reporter.cpuSeconds["BM_TownCopy"];
    const double previewCpu = reporter.cpuSeconds["BM_PreviewPicture"];
    if (copyCpu > 0 && previewCpu > 0)
        std::printf("preview picture / town copy (9999 x 9999), CPU time: %.2f\n", previewCpu / copyCpu);
    if (copy > 0 && preview > 0)
        std::printf("preview picture / town copy (9999 x 9999), real time: %.2f\n", preview / copy);
    return 0;
}
