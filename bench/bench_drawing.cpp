// Drawing mode's cost. One drag step (a dab into the town, the outline on the overlay, and the
// repaint both cause) on a small and a huge town must cost the same on both: the town image is
// never copied, scanned or repainted as a whole. And a fast stroke segment of 200 pixels, which
// joins its ends with plain dabs, must cost per town pixel painted about what a single dab does.
// Both ratios come from runs of steps on both sides in turn (paired_ratio.h); Google Benchmark
// times the single steps for information.
#include "paired_ratio.h"

#include "app/main_window.h"
#include "tools/drawing_mode.h"
#include "canvas/tool_router.h"
#include "canvas/town_canvas.h"
#include "town/town_painter.h"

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

// Drag steps in drawing mode on a town of its own, counting what they repaint.
struct DragSteps {
    std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>();
    PaintCounter counter;
    int i = 0;
    DragSteps(int width, int height)
    {
        QImage town(width, height, QImage::Format_RGB32);
        town.fill(Qt::white);
        window->document().replaceTown(std::move(town));
        window->show();
        window->townView()->fit_town_view();
        window->menus().mDrawing->trigger();
        window->drawingMode().brush().brush_size = 10;
        window->drawingMode().brush().rough_edges = true;
        QApplication::processEvents();
        window->PictureTown()->installEventFilter(&counter);
    }
    ~DragSteps() { window->PictureTown()->removeEventFilter(&counter); }
    void step()
    {
        // A left drag over the visible part of the town, in rows.
        const double x = 20 + (i % 400);
        const double y = 20 + (i / 400) % 400;
        window->router().move(pointerAt(QPointF(x, y), Qt::NoButton, Qt::LeftButton));
        // What the event loop does next: deliver the posted update and paint the dirty region.
        QApplication::processEvents();
        ++i;
    }
};

void dragStep(benchmark::State& state, int width, int height)
{
    DragSteps steps(width, height);
    for (auto _ : state)
        steps.step();
    state.counters["paints/step"] = benchmark::Counter(double(steps.counter.paints) / std::max(steps.i, 1));
    state.counters["px/step"] = benchmark::Counter(double(steps.counter.area) / std::max(steps.i, 1));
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

// What a move event painted before strokes were joined: one dab and the outline, repainted.
struct SingleDabs {
    std::unique_ptr<MainWindow> window = drawingWindow();
    int radius = window->drawingMode().brush().brush_size;
    double pixels = 0; // what one dab paints
    int i = 0;
    SingleDabs()
    {
        window->document().beginEdit(QStringLiteral("Brush Stroke"));
        dab(400, 300);
        pixels = paintedPixels(window->document().image());
    }
    ~SingleDabs() { window->document().endEdit(); }
    void dab(double x, double y)
    {
        const DrawingStyle& style = window->style();
        paintDab(window->document(), QPointF(x, y), radius, style.ForeColor, style.FillColor);
    }
    void step()
    {
        const double x = 20 + (i % 700);
        const double y = 20 + (i / 700) % 500;
        dab(x, y);
        CanvasOverlay& overlay = window->PictureTown()->overlay();
        overlay.clear();
        drawBrushOutline(overlay, x, y, radius);
        QApplication::processEvents();
        ++i;
    }
};

// A move event 200 pixels from the last: the joining dabs, the event's dab and the outline.
struct Segments {
    std::unique_ptr<MainWindow> window = drawingWindow();
    double pixels = 0; // what one segment paints beyond the dab it starts from
    int i = 0;
    Segments()
    {
        ToolRouter& router = window->router();
        router.press(pointerAt(QPointF(100, 300), Qt::LeftButton));
        const int start = paintedPixels(window->document().image());
        router.move(pointerAt(QPointF(300, 300), Qt::NoButton, Qt::LeftButton));
        pixels = paintedPixels(window->document().image()) - start;
        router.release(pointerAt(QPointF(300, 300), Qt::LeftButton));
        window->document().undo();
        router.press(pointerAt(QPointF(20, 20), Qt::LeftButton));
    }
    ~Segments() { window->router().release(pointerAt(QPointF(20, 20), Qt::LeftButton)); }
    void step()
    {
        // Back and forth across the town, a row lower each time: every move is 200 pixels.
        const double x = (i % 2) ? 220 : 20;
        const double y = 20 + (i / 2) % 500;
        window->router().move(pointerAt(QPointF(x, y), Qt::NoButton, Qt::LeftButton));
        QApplication::processEvents();
        ++i;
    }
};

void BM_SingleDab(benchmark::State& state)
{
    SingleDabs dabs;
    for (auto _ : state)
        dabs.step();
}

void BM_Segment200(benchmark::State& state)
{
    Segments segments;
    for (auto _ : state)
        segments.step();
}

BENCHMARK(BM_DragStep_800x600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragStep_20000x20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SingleDab)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Segment200)->Unit(benchmark::kMicrosecond);

constexpr int kStepsPerRun = 50;
constexpr int kRounds = 15;

template <typename Steps>
auto runOf(Steps& steps)
{
    return [&steps] {
        for (int k = 0; k < kStepsPerRun; ++k)
            steps.step();
    };
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    using namespace burgolan::bench;
    {
        DragSteps small(800, 600);
        DragSteps huge(20000, 20000);
        printRatio("drag step ratio 20000x20000 / 800x600 (at most 1.2)",
                   comparePaired(kRounds, runOf(huge), runOf(small)).ratio());
    }
    SingleDabs dabs;
    Segments segments;
    printInformation("pixels painted: %.0f by a dab, %.0f by a 200-pixel segment", dabs.pixels, segments.pixels);
    // Time per town pixel painted: the pair's time ratio scaled by the pixels each side paints.
    const Paired steps = comparePaired(kRounds, runOf(segments), runOf(dabs));
    printInformation("medians per step: segment %.1f us, single dab %.1f us", steps.oursMedian() / kStepsPerRun * 1e6,
                     steps.baselineMedian() / kStepsPerRun * 1e6);
    const double perPixel = steps.ratio() * dabs.pixels / segments.pixels;
    printRatio("segment / single dab, time per town pixel painted (at most 1.5)", perPixel);
    return 0;
}
