// The cost of a building-mode mouse move (preview) and of a scattered building, including
// the repaint each causes, on a small and a huge town. Both must stay independent of the
// town's size: the ratios huge/small, from runs of steps on both towns in turn, are printed last.
#include "app/main_window.h"
#include "palette/building_palette.h"
#include "tools/building_tool.h"
#include "canvas/tool_router.h"
#include "canvas/town_canvas.h"
#include "core/files/bmp/town_image.h"
#include "palette/load_building_list.h"
#include "paired_ratio.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

using namespace burgolan;

namespace {

QTemporaryDir* listFolder = nullptr;

void writePalette()
{
    listFolder = new QTemporaryDir;
    QFile list(listFolder->filePath(QStringLiteral("list.txt")));
    list.open(QIODevice::WriteOnly);
    const QColor colours[] = {Qt::red, Qt::darkGreen, Qt::blue, Qt::darkYellow};
    for (int i = 0; i < 4; ++i) {
        QImage building(60, 40, QImage::Format_RGB32);
        building.fill(colours[i]);
        building.setPixel(0, 0, qRgb(255, 0, 255));
        const QString name = QStringLiteral("b%1.bmp").arg(i);
        building.save(listFolder->filePath(name), "BMP");
        list.write(QStringLiteral("Building %1").arg(i).leftJustified(34, QLatin1Char(' ')).toLatin1() + name.toLatin1()
                   + "\r\n");
    }
}

std::unique_ptr<MainWindow> windowWithTown(int side)
{
    auto window = std::make_unique<MainWindow>();
    window->palette().list_folder = listFolder->path();
    window->palette().list_file = listFolder->filePath(QStringLiteral("list.txt"));
    load_building_list(window->palette());
    // Allocated the way New Town allocates a town.
    window->document().replaceTown(*createTownImage(side, side, qRgb(255, 255, 255)));
    window->show();
    window->townView()->fit_town_view();
    QCoreApplication::processEvents();
    return window;
}

// A move and the repaint it causes, as the event loop would do it.
void moveAndRepaint(MainWindow& window, double x, double y, Qt::MouseButtons buttons)
{
    window.router().move(pointerAt(QPointF(x, y), Qt::NoButton, buttons));
    QCoreApplication::processEvents();
}

// A preview move a step to the right, back to the left edge past x = 300.
struct PreviewMoves {
    std::unique_ptr<MainWindow> window;
    double x = 100;
    void step()
    {
        x = x > 300 ? 100 : x + 7;
        moveAndRepaint(*window, x, 150, Qt::NoButton);
    }
};

// A scatter drag in steps far enough apart that each places a building.
struct ScatterMoves {
    std::unique_ptr<MainWindow> window;
    double x = 10;
    explicit ScatterMoves(std::unique_ptr<MainWindow> w) : window(std::move(w))
    {
        window->buildingTool().no_gap = true;
        window->router().press(pointerAt(QPointF(10, 150), Qt::LeftButton));
    }
    void step()
    {
        x = x > 380 ? 10 : x + 70;
        moveAndRepaint(*window, x, 150, Qt::LeftButton);
    }
};

void BM_PreviewMove(benchmark::State& state)
{
    PreviewMoves moves{windowWithTown(int(state.range(0)))};
    for (auto _ : state)
        moves.step();
}

void BM_ScatterMove(benchmark::State& state)
{
    ScatterMoves moves(windowWithTown(int(state.range(0))));
    for (auto _ : state)
        moves.step();
    state.counters["buildings"] = double(moves.window->buildingTool().buildings_drawn);
}

constexpr int kStepsPerRun = 50;
constexpr int kRounds = 15;

template <typename Moves>
auto runOf(Moves& moves)
{
    return [&moves] {
        for (int k = 0; k < kStepsPerRun; ++k)
            moves.step();
    };
}

} // namespace

BENCHMARK(BM_PreviewMove)->Arg(800)->Arg(9999)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScatterMove)->Arg(800)->Arg(9999)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    writePalette();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    using burgolan::bench::comparePaired;
    using burgolan::bench::printRatio;
    {
        PreviewMoves small{windowWithTown(800)};
        PreviewMoves huge{windowWithTown(9999)};
        printRatio("preview move, 9999x9999 / 800x600-class town", comparePaired(kRounds, runOf(huge), runOf(small)).ratio());
    }
    {
        ScatterMoves small(windowWithTown(800));
        ScatterMoves huge(windowWithTown(9999));
        printRatio("scattered building, 9999x9999 / 800x600-class town",
                   comparePaired(kRounds, runOf(huge), runOf(small)).ratio());
    }
    delete listFolder;
    return 0;
}
