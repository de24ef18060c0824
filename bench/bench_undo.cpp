// Undo and redo cost only the rectangles a step touched: undoing and redoing one stamp on a
// 20000 x 20000 town costs about what it costs on an 800 x 600 town, a scatter of 100 buildings
// adds about the bytes of its rectangles to resident memory, and with the zoomed-out view's
// reduced copies attached, undo and redo of a brush stroke across the whole town cost about what
// painting it cost (ratio last).
#include "bench_support.h"
#include "core/files/bmp/town_image.h"
#include "town/document_pyramid.h"
#include "town/town_document.h"
#include "town/town_painter.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

using namespace burgolan;
using burgolan::bench::residentBytes;

namespace {

std::map<int, std::vector<double>> undoRedoSeconds;

QImage buildingPicture()
{
    QImage building(60, 40, QImage::Format_ARGB32_Premultiplied);
    building.fill(qRgb(170, 60, 40));
    return building;
}

void stamp(TownDocument& document, QPoint at, const QImage& building)
{
    document.paint(QRect(at, building.size()),
                   [&](QPainter& painter) { painter.drawImage(at, building); }, QStringLiteral("Stamp"));
}

std::unique_ptr<TownDocument> townOfSide(int width, int height)
{
    auto document = std::make_unique<TownDocument>();
    document->replaceTown(*createTownImage(width, height, qRgb(255, 255, 255)));
    return document;
}

void BM_UndoRedoStamp(benchmark::State& state)
{
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    auto document = townOfSide(width, height);
    const QImage building = buildingPicture();
    stamp(*document, QPoint(width / 2, height / 2), building);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        document->undo();
        document->redo();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        undoRedoSeconds[width].push_back(seconds);
    }
}
BENCHMARK(BM_UndoRedoStamp)->Args({800, 600})->Args({20000, 20000})->UseManualTime()->Iterations(20000);

// A brush stroke of 1,000 dabs from corner to corner, one dab per pointer event, as one step.
constexpr int kStrokeDabs = 1000;
constexpr int kStrokeRadius = 16;

void paintDiagonalStroke(TownDocument& document)
{
    const double last = kStrokeDabs - 1;
    document.beginEdit(QStringLiteral("Brush Stroke"));
    for (int k = 0; k < kStrokeDabs; ++k) {
        const QPointF at(k / last * (document.width() - 1), k / last * (document.height() - 1));
        paintDab(document, at, kStrokeRadius, Qt::black, QColor(40, 110, 200));
    }
    document.endEdit();
}

struct StrokeTown {
    std::unique_ptr<TownDocument> document = townOfSide(20000, 20000);
    // What the window attaches once the view is zoomed out: kept current on every change.
    DocumentPyramid pyramid{*document};
    StrokeTown() { pyramid.built(); }
};

std::vector<double> strokePaintSeconds;
std::vector<double> strokeUndoRedoSeconds;

void BM_PaintDiagonalStroke(benchmark::State& state)
{
    StrokeTown town;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        paintDiagonalStroke(*town.document);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        strokePaintSeconds.push_back(seconds);
        town.document->undo();
    }
}
BENCHMARK(BM_PaintDiagonalStroke)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

void BM_UndoRedoDiagonalStroke(benchmark::State& state)
{
    StrokeTown town;
    paintDiagonalStroke(*town.document);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        town.document->undo();
        town.document->redo();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        strokeUndoRedoSeconds.push_back(seconds);
    }
}
BENCHMARK(BM_UndoRedoDiagonalStroke)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// One scatter drag of 100 buildings as one step; returns resident growth / touched bytes.
double scatterMemoryFactor()
{
    auto document = townOfSide(20000, 20000);
    const QImage building = buildingPicture();
    const long long before = residentBytes();
    document->beginEdit(QStringLiteral("Scatter"));
    long long touched = 0;
    for (int k = 0; k < 100; ++k) {
        const QPoint at(1000 + k * 150, 5000 + (k % 7) * 45);
        stamp(*document, at, building);
        touched += 4LL * building.width() * building.height();
    }
    document->endEdit();
    const long long grown = residentBytes() - before;
    std::printf("scatter of 100 buildings on 20000 x 20000: touched %lld bytes, resident grew %lld bytes\n",
                touched, grown);
    return double(grown) / double(touched);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("resident growth / touched bytes: %.2f\n", scatterMemoryFactor());
    const double small = median(undoRedoSeconds[800]);
    const double huge = median(undoRedoSeconds[20000]);
    std::printf("undo + redo of one stamp, median: %.2f us on 800 x 600, %.2f us on 20000 x 20000\n",
                small * 1e6, huge * 1e6);
    std::printf("undo + redo of one stamp, huge / small: %.3f\n", small > 0 ? huge / small : 0.0);
    const double paint = median(strokePaintSeconds);
    const double undoRedo = median(strokeUndoRedoSeconds);
    std::printf("diagonal stroke of %d dabs on 20000 x 20000 with reduced copies, median: painting %.2f ms, "
                "undo + redo %.2f ms\n",
                kStrokeDabs, paint * 1e3, undoRedo * 1e3);
    std::printf("undo + redo of a diagonal stroke / painting it: %.3f\n", paint > 0 ? undoRedo / paint : 0.0);
    return 0;
}
