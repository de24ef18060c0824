// New Town on huge towns, through the window, against the memory's own fill limit: the same
// bytes on the same kind of memory (huge pages asked for) mapped and filled with memset on two
// threads. Beside it the same against a one-thread fill, malloc + memset (4 KiB pages) for
// information, and the memory New Town takes beyond its pixels.
#include "fill_limit.h"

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

std::map<int, long long> g_peaks;

void newTownOfSide(int side)
{
    benchPlatform->side = side;
    newTown(window->document(), window->style().BackColor, window);
}

// The seconds of New Town alone. The town it replaces is the small start-up one, as for a
// user's first new town, and the new town is replaced by a small one again after the timing.
double timedNewTown(int side)
{
    newTownOfSide(1);
    resetPeakResident();
    const long long before = peakResidentBytes();
    const double seconds = secondsOf([side] { newTownOfSide(side); });
    g_peaks[side] = std::max(g_peaks[side], peakResidentBytes() - before);
    if (window->PictureTown()->image().size() != QSize(side, side)) {
        std::fprintf(stderr, "the town was not made\n");
        std::exit(1);
    }
    newTownOfSide(1);
    return seconds;
}

// The seconds of malloc + memset alone: the block is freed after the timing.
double mallocFill(std::size_t bytes)
{
    void* block = nullptr;
    const double seconds = secondsOf([&] {
        block = std::malloc(bytes);
        std::memset(block, 0xff, bytes);
    });
    benchmark::DoNotOptimize(block);
    std::free(block);
    return seconds;
}

constexpr int kRounds = 7;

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

    std::map<int, Paired> twoThreads;
    std::map<int, Paired> oneThread;
    std::map<int, Paired> smallPages;
    for (int side : {9999, 20000}) {
        const std::size_t bytes = pixelBytes(side);
        const auto town = [side] { return timedNewTown(side); };
        twoThreads[side] = compareSelfTimed(kRounds, town, [bytes] { return timedHugePageFill(bytes, 2); });
        oneThread[side] = compareSelfTimed(kRounds, town, [bytes] { return timedHugePageFill(bytes, 1); });
        smallPages[side] = compareSelfTimed(kRounds, [bytes] { return mallocFill(bytes); },
                                            [bytes] { return timedHugePageFill(bytes, 1); });
    }
    delete window;

    for (int side : {9999, 20000}) {
        printInformation("%d x %d: medians New Town %.0f ms, two-thread huge-page map and fill %.0f ms, one-thread "
                         "%.0f ms, malloc + memset %.0f ms against a one-thread huge-page fill of %.0f ms beside it; peak during New Town %.0f MiB over the start for %.0f MiB "
                         "of pixels",
                         side, side, twoThreads[side].oursMedian() * 1e3, twoThreads[side].baselineMedian() * 1e3,
                         oneThread[side].baselineMedian() * 1e3, smallPages[side].oursMedian() * 1e3,
                         smallPages[side].baselineMedian() * 1e3,
                         g_peaks[side] / 1048576.0, pixelBytes(side) / 1048576.0);
        const std::string size = std::to_string(side) + " x " + std::to_string(side);
        printInformationRatio(("without huge pages " + size + ": malloc + memset / one-thread huge-page fill").c_str(),
                              smallPages[side].ratio());
        printInformationRatio(("New Town " + size + " / one-thread huge-page map and fill (at most 0.7 at 20000)").c_str(),
                              oneThread[side].ratio());
    }
    for (int side : {9999, 20000}) {
        const std::string line = "New Town " + std::to_string(side) + " x " + std::to_string(side)
            + " / two-thread huge-page map and fill, the memory's fill limit";
        printRatio(line.c_str(), twoThreads[side].ratio());
    }
    return 0;
}
