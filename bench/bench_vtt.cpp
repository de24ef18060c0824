// Exporting the 20000 x 20000 town of 100,000 buildings as a virtual tabletop map (.dd2vtt: the
// walls outlined, the players' picture deflated, base64-encoded and streamed into the JSON)
// against saving the same town as PNG with our writer; and the memory the export takes beyond
// the town's own pixels (the resident peak, VmHWM, over the resident size before it).
#include "paired_ratio.h"
#include "river_town.h"

#include "town/files/town_writer.h"
#include "town/vtt/player_walls.h"
#include "town/vtt/vtt_export.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

using namespace burgolan;
using namespace burgolan::bench;

namespace {

constexpr int kRounds = 3;
constexpr int kCell = 50; // town pixels a cell, exported at 1:1

// A field of /proc/self/status in KiB; -1 when unreadable.
qint64 statusKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(std::strlen(field))).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Starts the resident peak afresh at the resident size; false where the kernel does not allow it.
bool resetResidentPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

bool exportMap(const TownDocument& town, const QString& path)
{
    VttOptions options;
    options.grid.cell = kCell;
    QString error;
    const std::vector<QPolygonF> walls = playerWalls(town, QRect());
    if (writeVtt(path, town, options, walls, {}, &error) == VttOutcome::Written)
        return true;
    std::fprintf(stderr, "the map was not written: %s\n", qPrintable(error));
    std::exit(1);
}

bool savePng(const TownDocument& town, const QString& path)
{
    QString error;
    if (saveTownFile(path, town.image(), &error))
        return true;
    std::fprintf(stderr, "the PNG was not written: %s\n", qPrintable(error));
    std::exit(1);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    QTemporaryDir folder(QStringLiteral("/tmp/burgolan-bench-XXXXXX"));
    const QString mapPath = folder.filePath(QStringLiteral("town.dd2vtt"));
    const QString pngPath = folder.filePath(QStringLiteral("town.png"));
    const std::unique_ptr<RiverTown> big = makeTown(kBig);
    const TownDocument& town = *big->document;

    // The memory first, before the timed runs leave anything behind.
    const qint64 beforeKiB = statusKiB("VmRSS:");
    const bool peakReset = resetResidentPeak();
    const qint64 peakBeforeKiB = statusKiB("VmHWM:");
    exportMap(town, mapPath);
    const qint64 peakAfterKiB = statusKiB("VmHWM:");
    std::vector<QPolygonF> wallsFound;
    const double wallsSeconds = secondsOf([&] { wallsFound = playerWalls(town, QRect()); });
    const qint64 walls = qint64(wallsFound.size());
    qint64 points = 0;
    for (const QPolygonF& wall : wallsFound)
        points += wall.size();
    wallsFound.clear();
    const double mapMegabytes = QFileInfo(mapPath).size() / 1e6;
    QFile::remove(mapPath);

    const Paired paired = comparePaired(
        kRounds, [&] { exportMap(town, mapPath); }, [&] { savePng(town, pngPath); },
        [&] {
            QFile::remove(mapPath);
            QFile::remove(pngPath);
        });
    const double pngMegabytes = QFileInfo(pngPath).size() / 1e6;
    QFile::remove(pngPath);

    const double townMegabytes = double(town.width()) * town.height() * 4 / 1e6;
    printInformation("%d x %d town with %d buildings (%.0f MB of pixels), %lld walls: .dd2vtt %.0f ms, %.1f MB; "
                     "PNG %.0f ms, %.1f MB",
                     town.width(), town.height(), kBig.buildings, townMegabytes, walls, paired.oursMedian() * 1e3,
                     mapMegabytes, paired.baselineMedian() * 1e3, pngMegabytes);
    printInformation("outlining the %lld walls (%lld points) alone: %.0f ms", walls, points, wallsSeconds * 1e3);
    if (peakReset)
        printInformation("peak memory beyond the town during the export (VmHWM after it less VmRSS before it, "
                         "peak reset at the start): %.1f MB (resident before %.0f MB, peak at reset %.0f MB)",
                         (peakAfterKiB - beforeKiB) / 1024.0, beforeKiB / 1024.0, peakBeforeKiB / 1024.0);
    else
        printInformation("peak memory beyond the town: not measured (the kernel refused to reset VmHWM)");
    printRatio(".dd2vtt export with walls, 20000x20000 with 100,000 buildings / saving the town as PNG (at most 1.3)",
               paired.ratio());
    return 0;
}
