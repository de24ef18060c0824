// Loading and clearing a building list of many entries: the time of a 100,000-entry list and of a
// 10,000-entry one, and the ratio big / (10 x small) last, which stays near 1 while both grow
// linearly with the number of entries.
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

namespace {

struct Times {
    double load = 0;
    double clear = 0;
    double close = 0;
};

Times loadAndClear(const QTemporaryDir& dir, int entries)
{
    const QString listFile = dir.filePath(QStringLiteral("list%1.txt").arg(entries));
    {
        QFile list(listFile);
        list.open(QIODevice::WriteOnly);
        const QByteArray line = QByteArray("Cottage").leftJustified(34, ' ') + "cottage.bmp\r\n";
        for (int i = 0; i < entries; ++i)
            list.write(line);
    }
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

    const Times small = loadAndClear(dir, 10000);
    const Times big = loadAndClear(dir, 100000);
    std::printf("10000 entries: load %.2f s, clear %.2f s, close %.2f s\n", small.load, small.clear, small.close);
    std::printf("100000 entries: load %.2f s, clear %.2f s, close %.2f s\n", big.load, big.clear, big.close);
    const double ratio = (big.load + big.clear + big.close) / (10 * (small.load + small.clear + small.close));
    std::printf("100000-entry list / 10 x 10000-entry list (load, clear, close): %.3f\n", ratio);
    return 0;
}
