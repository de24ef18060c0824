// Drawing mode's cost. One drag step (a dab into the town, the outline on the overlay, and the
// repaint both cause) on a small and a huge town must cost the same on both: the town image is
// never copied, scanned or repainted as a whole. And a fast stroke segment of 200 pixels, which
// joins its ends with plain dabs, must cost per town pixel painted about what a single dab does.
#include "app/main_window.h"
#include "tools/drawing_mode.h"
#include "canvas/tool_router.h"
#include "canvas/town_canvas.h"
#include "town/town_painter.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QPaintEvent>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

using namespace burgolan;

namespace {

// Counts the canvas's paint events and the pixels they cover, to show what the step repaints.
class PaintCounter : public QObject {
public:
    long long paints = 0;
    long long area = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                area += qint64(r.width()) * r.height();
        }
        return false;
    }
};

void dragStep(benchmark::State& state, int width, int height)
{
    auto window = std::make_unique<MainWindow>();
    QImage town(width, height, QImage::Format_RGB32);
    town.fill(Qt::white);
    window->document().replaceTown(std::move(town));
    window->show();
    window->townView()->fit_town_view();
    window->menus().mDrawing->trigger();
    window->drawingMode().brush().brush_size = 10;
    window->drawingMode().brush().rough_edges = true;
    QApplication::processEvents();

    PaintCounter counter;
    window->PictureTown()->installEventFilter(&counter);
    ToolRouter& router = window->router();
    int i = 0;
    for (auto _ : state) {
        // A left drag over the visible part of the town, in rows.
        const double x = 20 + (i % 400);
        const double y = 20 + (i / 400) % 400;
        router.move(pointerAt(QPointF(x, y), Qt::NoButton, Qt::LeftButton));
        // What the event loop does next: deliver the posted update and paint the dirty region.
        QApplication::processEvents();
        ++i;
    }
    state.counters["paints/step"] = benchmark::Counter(double(counter.paints) / std::max(i, 1));
    state.counters["px/step"] = benchmark::Counter(double(counter.area) / std::max(i, 1));
    window->PictureTown()->removeEventFilter(&counter);
}

void BM_DragStep_800x600(benchmark::State& state)
{
    dragStep(state, 800, 600);
}
void BM_DragStep_20000x20000(benchmark::State& state)
{
    dragStep(state, 20000, 20000);
}

// A drawing-mode window on a blank 800 x 600 town with the default brush.
std::unique_ptr<MainWindow> drawingWindow()
{
    auto window = std::make_unique<MainWindow>();
    QImage town(800, 600, QImage::Format_RGB32);
    town.fill(Qt::white);
    window->document().replaceTown(std::move(town));
    window->show();
    window->menus().mDrawing->trigger();
    QApplication::processEvents();
    return window;
}

int paintedPixels(const QImage& town)
{
    int count = 0;
    for (int y = 0; y < town.height(); ++y)
        for (int x = 0; x < town.width(); ++x)
            count += town.pixel(x, y) != qRgb(255, 255, 255);
    return count;
}

std::map<std::string, double> g_pixelsPerStep;

// What a move event painted before strokes were joined: one dab and the outline, repainted.
void BM_SingleDab(benchmark::State& state)
{
    auto window = drawingWindow();
    CanvasOverlay& overlay = window->PictureTown()->overlay();
    TownDocument& document = window->document();
    const DrawingStyle& style = window->style();
    const int radius = window->drawingMode().brush().brush_size;
    window->document().beginEdit(QStringLiteral("Brush Stroke"));
    paintDab(document, QPointF(400, 300), radius, style.ForeColor, style.FillColor);
    g_pixelsPerStep["BM_SingleDab"] = paintedPixels(window->document().image());
    int i = 0;
    for (auto _ : state) {
        const double x = 20 + (i % 700);
        const double y = 20 + (i / 700) % 500;
        paintDab(document, QPointF(x, y), radius, style.ForeColor, style.FillColor);
        overlay.clear();
        drawBrushOutline(overlay, x, y, radius);
        QApplication::processEvents();
        ++i;
    }
    window->document().endEdit();
}

// A move event 200 pixels from the last: the joining dabs, the event's dab and the outline.
void BM_Segment200(benchmark::State& state)
{
    auto window = drawingWindow();
    ToolRouter& router = window->router();
    // The town pixels one segment paints beyond the dab it starts from.
    router.press(pointerAt(QPointF(100, 300), Qt::LeftButton));
    const int start = paintedPixels(window->document().image());
    router.move(pointerAt(QPointF(300, 300), Qt::NoButton, Qt::LeftButton));
    g_pixelsPerStep["BM_Segment200"] = paintedPixels(window->document().image()) - start;
    router.release(pointerAt(QPointF(300, 300), Qt::LeftButton));
    window->document().undo();

    router.press(pointerAt(QPointF(20, 20), Qt::LeftButton));
    int i = 0;
    for (auto _ : state) {
        // Back and forth across the town, a row lower each time: every move is 200 pixels.
        const double x = (i % 2) ? 220 : 20;
        const double y = 20 + (i / 2) % 500;
        router.move(pointerAt(QPointF(x, y), Qt::NoButton, Qt::LeftButton));
        QApplication::processEvents();
        ++i;
    }
    router.release(pointerAt(QPointF(20, 20), Qt::LeftButton));
}
// Three runs each; the ratio takes the medians, which a busy shared machine disturbs least.
BENCHMARK(BM_DragStep_800x600)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_DragStep_20000x20000)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_SingleDab)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_Segment200)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(3)->ReportAggregatesOnly(true);

struct StepTime {
    double real = 0;
    double cpu = 0;
};

// Keeps each benchmark's median time per step so the ratio can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, StepTime> perStep;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                perStep[run.run_name.function_name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto small = reporter.perStep.find("BM_DragStep_800x600");
    const auto huge = reporter.perStep.find("BM_DragStep_20000x20000");
    const auto dab = reporter.perStep.find("BM_SingleDab");
    const auto segment = reporter.perStep.find("BM_Segment200");
    if (small == reporter.perStep.end() || huge == reporter.perStep.end() || dab == reporter.perStep.end()
        || segment == reporter.perStep.end() || small->second.cpu <= 0 || dab->second.cpu <= 0) {
        std::printf("ratio: not measured (run all benchmarks)\n");
        return 1;
    }
    // CPU time is the cost of the step itself; wall time also counts waits for a shared CPU.
    std::printf("wall-time ratio 20000x20000 / 800x600: %.3f\n", huge->second.real / small->second.real);
    std::printf("drag step ratio 20000x20000 / 800x600 (CPU time): %.3f (goal <= 1.2)\n",
                huge->second.cpu / small->second.cpu);
    const double dabPixels = g_pixelsPerStep["BM_SingleDab"];
    const double segmentPixels = g_pixelsPerStep["BM_Segment200"];
    std::printf("pixels painted: %.0f by a dab, %.0f by a 200-pixel segment\n", dabPixels, segmentPixels);
    std::printf("segment / single dab, CPU time per town pixel painted (goal <= 1.5): %.3f\n",
                (segment->second.cpu / segmentPixels) / (dab->second.cpu / dabPixels));
    return 0;
}
