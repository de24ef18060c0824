// New Town on huge towns, through the window, against the same bytes made the plainest way on
// the same kind of memory: one thread mapping them with huge pages asked for and filling them.
// Medians over runs in alternating order; malloc + memset (4 KiB pages) for information; and the
// memory New Town takes beyond its pixels.
#include "bench_support.h"

#include "app/main_window.h"
#include "canvas/town_canvas.h"
#include "files/new_town.h"
#include "platform/platform.h"
#include "platform/qt_platform.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace burgolan;
using namespace burgolan::bench;

namespace {

// Answers every New Town dialog with `side` x `side` (a multiple of 10000 when above 9999);
// nothing else is asked.
class BenchPlatform : public QtPlatform {
public:
    int side = 1;
    void warning(QWidget*, const QString& text, const QString&, const QString& details) override
    {
        std::fprintf(stderr, "warning: %s %s\n", qPrintable(text), qPrintable(details));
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

std::size_t pixelBytes(int side)
{
    return std::size_t(side) * std::size_t(side) * 4;
}

std::string key(const char* what, int side)
{
    return std::string(what) + " " + std::to_string(side);
}

std::map<int, long long> g_peaks;

void newTownOfSide(int side)
{
    benchPlatform->side = side;
    newTown(window->document(), window->style().BackColor, window);
}

// The same bytes on the same kind of memory, made by one thread: map, ask for huge pages, fill.
void hugePageFill(int side)
{
    const HugePageBuffer buffer(pixelBytes(side));
    std::memset(buffer.data(), 0xff, pixelBytes(side)); // white, as the bench's towns
    benchmark::DoNotOptimize(buffer.data());
}

// New Town and the baseline take turns at going first. The town each New Town replaces is the
// small start-up one, as for a user's first new town.
void BM_NewTownAndHugePageFill(benchmark::State& state)
{
    const int side = int(state.range(0));
    bool townFirst = false;
    for (auto _ : state) {
        double pair = 0;
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == townFirst) {
                newTownOfSide(1);
                resetPeakResident();
                const long long before = peakResidentBytes();
                const double seconds = secondsOf([&] { newTownOfSide(side); });
                g_peaks[side] = std::max(g_peaks[side], peakResidentBytes() - before);
                recordTime(key("town", side), seconds);
                pair += seconds;
                if (window->PictureTown()->image().size() != QSize(side, side))
                    state.SkipWithError("the town was not made");
                newTownOfSide(1);
            } else {
                const double seconds = secondsOf([&] { hugePageFill(side); });
                recordTime(key("huge fill", side), seconds);
                pair += seconds;
            }
        }
        state.SetIterationTime(pair);
        townFirst = !townFirst;
    }
}

void BM_MallocMemset(benchmark::State& state)
{
    const std::size_t bytes = pixelBytes(int(state.range(0)));
    for (auto _ : state) {
        timeIteration(state, key("malloc", int(state.range(0))), [&] {
            void* buffer = std::malloc(bytes);
            std::memset(buffer, 0xff, bytes);
            benchmark::DoNotOptimize(buffer);
            std::free(buffer);
        });
    }
}

BENCHMARK(BM_NewTownAndHugePageFill)->Arg(9999)->Arg(20000)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MallocMemset)->Arg(9999)->Arg(20000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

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

    for (int side : {9999, 20000}) {
        std::printf("%d x %d: medians New Town %.0f ms, one-thread huge-page map and fill %.0f ms, malloc + memset "
                    "%.0f ms; peak during New Town %.0f MiB over the start for %.0f MiB of pixels\n",
                    side, side, medianTime(key("town", side)) * 1e3, medianTime(key("huge fill", side)) * 1e3,
                    medianTime(key("malloc", side)) * 1e3, g_peaks[side] / 1048576.0, pixelBytes(side) / 1048576.0);
    }
    for (int side : {9999, 20000}) {
        std::printf("without huge pages (information) %d x %d: malloc + memset takes %.2fx the huge-page fill\n", side,
                    side, ratio(key("malloc", side), key("huge fill", side)));
    }
    for (int side : {9999, 20000}) {
        std::printf("New Town %d x %d / one-thread huge-page map and fill (at most 0.7 at 20000): %.2f\n", side, side,
                    ratio(key("town", side), key("huge fill", side)));
    }
    return 0;
}
