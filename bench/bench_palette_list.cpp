// Loading and clearing a building list of many entries: the time of a 100,000-entry list and of a
// 10,000-entry one, and the ratio big / (10 x small) last, which stays near 1 while both grow
// linearly with the number of entries: runs of one big list and of ten small ones in turn.
#include "paired_ratio.h"

#include "app/main_window.h"
#include "palette/building_palette.h"
#include "palette/load_building_list.h"
#include "palette/palette_panel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace burgolan;
using namespace burgolan::bench;

namespace {

constexpr int kRounds = 5;

struct Times {
    double load = 0;
    double clear = 0;
    double close = 0;
};

QString listFile(const QTemporaryDir& dir, int entries)
{
    return dir.filePath(QStringLiteral("list%1.txt").arg(entries));
}

void writeList(const QTemporaryDir& dir, int entries)
{
    QFile list(listFile(dir, entries));
    list.open(QIODevice::WriteOnly);
    const QByteArray line = QByteArray("Cottage").leftJustified(34, ' ') + "cottage.bmp\r\n";
    for (int i = 0; i < entries; ++i)
        list.write(line);
}

Times loadAndClear(const QTemporaryDir& dir, int entries)
{
    const QString listFile = ::listFile(dir, entries);
    Times times;
    QElapsedTimer timer;
    auto window = std::make_unique<MainWindow>();
    window->palette().list_folder = dir.path();
    window->palette().list_file = listFile;
    timer.start();
    load_building_list(window->palette());
    // What the event loop does after the command, before the user can do anything else.
    QCoreApplication::sendPostedEvents();
    times.load = timer.nsecsElapsed() / 1e9;
    timer.restart();
    window->palette().startNewList();
    times.clear = timer.nsecsElapsed() / 1e9;
    load_building_list(window->palette());
    QCoreApplication::sendPostedEvents();
    timer.restart();
    window.reset();
    times.close = timer.nsecsElapsed() / 1e9;
    return times;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QImage cottage(40, 30, QImage::Format_RGB32);
    cottage.fill(qRgb(170, 120, 60));
    cottage.save(dir.filePath(QStringLiteral("cottage.bmp")), "BMP");

    writeList(dir, 10000);
    writeList(dir, 100000);
    const auto total = [](const Times& t) { return t.load + t.clear + t.close; };
    Times small;
    Times big;
    const Paired paired = compareSelfTimed(
        kRounds,
        [&] {
            big = loadAndClear(dir, 100000);
            return total(big);
        },
        [&] {
            double seconds = 0;
            for (int k = 0; k < 10; ++k) {
                small = loadAndClear(dir, 10000);
                seconds += total(small);
            }
            return seconds;
        });
    printInformation("10000 entries, last run: load %.2f s, clear %.2f s, close %.2f s", small.load, small.clear,
                     small.close);
    printInformation("100000 entries, last run: load %.2f s, clear %.2f s, close %.2f s", big.load, big.clear, big.close);
    printRatio("100000-entry list / 10 x 10000-entry list (load, clear, close)", paired.ratio());
    return 0;
}
