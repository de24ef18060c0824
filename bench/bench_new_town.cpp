// New Town on huge towns against the plainest way to get the same bytes: malloc + memset, in
// the same run. Also the process's peak memory against the town's pixel bytes.
#include "app/main_window.h"
#include "canvas/town_canvas.h"
#include "files/new_town.h"
#include "platform/platform.h"
#include "platform/qt_platform.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

using namespace burgolan;

namespace {

// Answers every New Town dialog with `side` x `side` (a multiple of 10000 when above 9999);
// nothing else is asked.
class BenchPlatform : public QtPlatform {
public:
    int side = 1;
    void warning(QWidget*, const QString& text, const QString&) override
    {
        std::fprintf(stderr, "warning: %s\n", qPrintable(text));
    }
    bool question(QWidget*, const QString&, const QString&) override { return true; }
    int runModal(QDialog& dialog) override
    {
        // The boxes take four characters, as a user types them: 20000 is "2e4".
        const QString text = side > 9999 ? QStringLiteral("%1e4").arg(side / 10000) : QString::number(side);
        dialog.findChild<QLineEdit*>(QStringLiteral("HorizPixels"))->setText(text);
        dialog.findChild<QLineEdit*>(QStringLiteral("VertPixels"))->setText(text);
        dialog.findChild<QPushButton*>(QStringLiteral("OK"))->click();
        return dialog.result();
    }
};

BenchPlatform* benchPlatform = nullptr;
MainWindow* window = nullptr;

struct Figures {
    double townSeconds = 0;
    double baselineSeconds = 0;
    long peakKiB = 0;
};
std::map<int, Figures> figures;

long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::size_t pixelBytes(int side)
{
    return std::size_t(side) * std::size_t(side) * 4;
}

void newTownOfSide(int side)
{
    benchPlatform->side = side;
    newTown(window->document(), window->PictureTown()->surface().BackColor, window);
}

// The town each New Town replaces is the small start-up one, as for a user's first new town.
void BM_NewTown(benchmark::State& state)
{
    const int side = int(state.range(0));
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        newTownOfSide(1);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        newTownOfSide(side);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(window->PictureTown()->surface().image().constBits());
    }
    if (window->PictureTown()->surface().image().size() != QSize(side, side)) {
        state.SkipWithError("the town was not made");
        return;
    }
    figures[side].townSeconds = total / double(state.iterations());
    figures[side].peakKiB = peakKiB();
    newTownOfSide(1);
}

void BM_MallocMemset(benchmark::State& state)
{
    const std::size_t bytes = pixelBytes(int(state.range(0)));
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        void* buffer = std::malloc(bytes);
        if (!buffer) {
            state.SkipWithError("malloc failed");
            break;
        }
        std::memset(buffer, 0xff, bytes);
        benchmark::DoNotOptimize(buffer);
        benchmark::ClobberMemory();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        std::free(buffer);
        state.ResumeTiming();
    }
    figures[int(state.range(0))].baselineSeconds = total / double(state.iterations());
}

// Baseline then town for each side, the smaller side first, so the peak read after each town
// belongs to that side.
BENCHMARK(BM_MallocMemset)->Arg(9999)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NewTown)->Arg(9999)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MallocMemset)->Arg(20000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NewTown)->Arg(20000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto owned = std::make_unique<BenchPlatform>();
    benchPlatform = owned.get();
    installPlatform(std::move(owned));
    window = new MainWindow;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete window;

    QStringList ratios;
    for (const auto& [side, f] : figures) {
        if (f.townSeconds <= 0 || f.baselineSeconds <= 0)
            continue;
        const double pixelMiB = double(pixelBytes(side)) / (1 << 20);
        const double peakMiB = double(f.peakKiB) / 1024;
        std::printf("%d x %d: New Town %.0f ms, malloc+memset %.0f ms; peak %.0f MiB for %.0f MiB of pixels\n",
                    side, side, f.townSeconds * 1000, f.baselineSeconds * 1000, peakMiB, pixelMiB);
        ratios << QStringLiteral("%1^2 time %2x (aim <= 1.0), peak - pixels %3 MiB (aim <= 100)")
                      .arg(side)
                      .arg(f.townSeconds / f.baselineSeconds, 0, 'f', 2)
                      .arg(peakMiB - pixelMiB, 0, 'f', 0);
    }
    std::printf("ratios: %s\n", qPrintable(ratios.join(QStringLiteral("; "))));
    return 0;
}
