// Rotating a building: our exact rotation against Qt's own nearest-pixel rotation of the same image.
#include "core/rotation/bmp_rotate.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QTransform>

#include <cstdio>

namespace {

QImage sampleBuilding()
{
    QImage image(120, 120, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = (x + y) % 7 == 0 ? burgolan::kRotationBackground : qRgb(x * 2, y * 2, (x ^ y) & 0xff);
    }
    return image;
}

double g_ours = 0;
double g_qt = 0;

void BM_RotateBuilding(benchmark::State& state)
{
    const QImage building = sampleBuilding();
    for (auto _ : state) {
        QImage rotated = burgolan::rotateBuilding(building, building.size(), 45, burgolan::TurnDirection::Counterclockwise);
        benchmark::DoNotOptimize(rotated.constBits());
    }
}

void BM_QtTransformed(benchmark::State& state)
{
    const QImage building = sampleBuilding();
    for (auto _ : state) {
        QImage rotated = building.transformed(QTransform().rotate(-45), Qt::FastTransformation);
        benchmark::DoNotOptimize(rotated.constBits());
    }
}

// Collects the CPU time per iteration of each benchmark (the machine may be shared, so CPU time
// rather than wall time) so the ratio can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions, the median stands for the benchmark.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            const double perIteration = run.GetAdjustedCPUTime();
            if (run.benchmark_name().find("BM_RotateBuilding") == 0)
                g_ours = perIteration;
            else if (run.benchmark_name().find("BM_QtTransformed") == 0)
                g_qt = perIteration;
        }
    }
};

} // namespace

// Medians of a few repetitions: the machine may be busy with other work.
BENCHMARK(BM_RotateBuilding)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_QtTransformed)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (g_qt > 0)
        std::printf("rotate 120x120 by 45 degrees, ours/Qt FastTransformation: %.2f\n", g_ours / g_qt);
    std::fflush(stdout);
    return 0;
}
