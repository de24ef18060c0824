// Rotating a building: our exact rotation against Qt's own nearest-pixel rotation of the same image.
#include "paired_ratio.h"

#include "core/rotation/bmp_rotate.h"

#include <QImage>
#include <QTransform>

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

constexpr int kRotationsPerRun = 200;
constexpr int kRounds = 21;

void rotateOurs(const QImage& building)
{
    QImage rotated = burgolan::rotateBuilding(building, building.size(), 45, burgolan::TurnDirection::Counterclockwise);
    benchmark::DoNotOptimize(rotated.constBits());
}

void rotateQt(const QImage& building)
{
    QImage rotated = building.transformed(QTransform().rotate(-45), Qt::FastTransformation);
    benchmark::DoNotOptimize(rotated.constBits());
}

void BM_RotateBuilding(benchmark::State& state)
{
    const QImage building = sampleBuilding();
    for (auto _ : state)
        rotateOurs(building);
}

void BM_QtTransformed(benchmark::State& state)
{
    const QImage building = sampleBuilding();
    for (auto _ : state)
        rotateQt(building);
}

} // namespace

// Single rotations timed by Google Benchmark, for information.
BENCHMARK(BM_RotateBuilding)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QtTransformed)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const QImage building = sampleBuilding();
    const auto many = [&building](void (*rotate)(const QImage&)) {
        return [&building, rotate] {
            for (int k = 0; k < kRotationsPerRun; ++k)
                rotate(building);
        };
    };
    const burgolan::bench::Paired paired = burgolan::bench::comparePaired(kRounds, many(rotateOurs), many(rotateQt));
    burgolan::bench::printRatio("rotate 120x120 by 45 degrees, ours/Qt FastTransformation", paired.ratio());
    return 0;
}
