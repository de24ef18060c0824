// Writes the benchmarks' textured town (bench/textured_town.h) as a PNG file, for the whole-run
// comparison of bench/whole_runs.sh: whole programs need the town as a file.
#include "town/files/town_writer.h"
#include "textured_town.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: whole_runs_town SIDE FILE.png\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the street names need fonts
    const int side = QString::fromLocal8Bit(argv[1]).toInt();
    if (!burgolan::isValidTownSize(side, side)) {
        std::fprintf(stderr, "whole_runs_town: %s is not a town side\n", argv[1]);
        return 2;
    }
    QString error;
    if (!burgolan::saveTownFile(QString::fromLocal8Bit(argv[2]), burgolan::bench::texturedTown(side), &error)) {
        std::fprintf(stderr, "whole_runs_town: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
