// One drag step of drawing mode (a dab into the town, the outline on the overlay, and the
// repaint both cause) on a small and a huge town. The step must cost the same on both: the
// town image is never copied, scanned or repainted as a whole.
#include "app/main_window.h"
#include "tools/drawing_mode.h"
#include "canvas/canvas_dispatch.h"
#include "canvas/town_canvas.h"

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
    window->fit_town_view();
    window->menus().mDrawing->trigger();
    window->drawingMode().brush().brush_size = 10;
    window->drawingMode().brush().rough_edges = true;
    QApplication::processEvents();

    PaintCounter counter;
    window->PictureTown()->installEventFilter(&counter);
    CanvasDispatch& dispatch = window->dispatch();
    int i = 0;
    for (auto _ : state) {
        // A left drag over the visible part of the town, in rows.
        const double x = 20 + (i % 400);
        const double y = 20 + (i / 400) % 400;
        dispatch.mouseMove(1, x, y);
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
void BM_DragStep_9999x9999(benchmark::State& state)
{
    dragStep(state, 9999, 9999);
}
// Three runs each; the ratio takes the medians, which a busy shared machine disturbs least.
BENCHMARK(BM_DragStep_800x600)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_DragStep_9999x9999)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(3)->ReportAggregatesOnly(true);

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
    const auto huge = reporter.perStep.find("BM_DragStep_9999x9999");
    if (small == reporter.perStep.end() || huge == reporter.perStep.end() || small->second.cpu <= 0
        || small->second.real <= 0) {
        std::printf("ratio: not measured (run both benchmarks)\n");
        return 1;
    }
    // CPU time is the cost of the step itself; wall time also counts waits for a shared CPU.
    std::printf("wall-time ratio 9999x9999 / 800x600: %.3f\n", huge->second.real / small->second.real);
    std::printf("drag step ratio 9999x9999 / 800x600 (CPU time): %.3f (goal <= 1.2)\n",
                huge->second.cpu / small->second.cpu);
    return 0;
}
