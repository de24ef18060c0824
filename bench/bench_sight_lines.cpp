// What the walls of a virtual tabletop map cost. On the paths benchmark's 20000 x 20000 town with
// 100,000 buildings of six kinds and its river (which does not block sight): working out the sight
// lines of the whole town against saving the same town as PNG (our writer, into memory). The
// ratio is the last line; before it, for information, what a wall ring round the whole town costs.
#include "bench_support.h"
#include "river_town.h"

#include "core/files/png/png_encoder.h"
#include "town/vtt/sight_lines.h"
#include "town/vtt/wall_outlines.h"

#include <QBuffer>
#include <QGuiApplication>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace burgolan;
using namespace burgolan::bench;

namespace {

constexpr int kRounds = 5;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

std::size_t cornersOf(const std::vector<QPolygonF>& lines)
{
    std::size_t corners = 0;
    for (const QPolygonF& line : lines)
        corners += std::size_t(line.size());
    return corners;
}

// A town wall 12 pixels wide with its edges, round the town 400 pixels in from its sides.
PathItem townWall(const TownPlan& plan)
{
    PathItem wall;
    for (int k = 0; k < 24; ++k) {
        const double angle = 2 * M_PI * k / 24;
        wall.points.emplace_back(plan.width / 2.0 + (plan.width / 2.0 - 400) * std::cos(angle),
                                 plan.height / 2.0 + (plan.height / 2.0 - 400) * std::sin(angle));
    }
    wall.closed = true;
    wall.style.width = 12;
    wall.style.edgeWidth = 2;
    wall.style.blocksSight = true;
    return reshaped(std::move(wall));
}

void BM_SmallTownSightLines(benchmark::State& state)
{
    static const std::unique_ptr<RiverTown> town = makeTown(kSmall);
    const TownDocument& document = *town->document;
    for (auto _ : state)
        benchmark::DoNotOptimize(sightLines(document.items(), [](LayerId) { return true; }, document.image().rect()));
}
BENCHMARK(BM_SmallTownSightLines);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const std::unique_ptr<RiverTown> big = makeTown(kBig);
    const TownDocument& document = *big->document;
    const QRect whole = document.image().rect();
    const auto everyLayer = [](LayerId) { return true; };
    std::size_t lines = 0, corners = 0;
    QByteArray saved;
    const Paired paired = comparePaired(
        kRounds,
        [&] {
            const std::vector<QPolygonF> found = sightLines(document.items(), everyLayer, whole);
            lines = found.size();
            corners = cornersOf(found);
        },
        [&] {
            saved.clear();
            QBuffer buffer(&saved);
            buffer.open(QIODevice::WriteOnly);
            QString error;
            if (!png::writePng(buffer, document.image(), &error))
                fail("the town was not written as PNG");
        });
    if (lines < std::size_t(kBig.buildings))
        fail("some buildings gave no sight lines");
    const PathItem wall = townWall(kBig);
    const auto started = std::chrono::steady_clock::now();
    const std::vector<QPolygonF> wallLines = paintedOutlines(wall, whole);
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    printInformation("a wall ring round the 20000 x 20000 town: %.1f ms for %zu outlines of %zu corners", wallSeconds * 1e3,
                     wallLines.size(), cornersOf(wallLines));
    printInformation("sight lines of the 20000 x 20000 town: %.1f ms for %zu outlines of %zu corners; PNG save %.1f ms "
                     "(%.1f MB)",
                     paired.oursMedian() * 1e3, lines, corners, paired.baselineMedian() * 1e3, saved.size() / 1e6);
    printRatio("sight lines of a 20000x20000 town with 100,000 buildings / saving it as PNG (at most 0.05)",
               paired.ratio());
    return 0;
}
