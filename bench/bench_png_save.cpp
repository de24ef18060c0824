// Saving a 9999 x 9999 town as PNG against saving the same town as BMP, with the compression
// Save Town uses. The town is drawn as a user draws one: a white ground, rivers and paths of
// round dabs, villages of the bundled building pictures, and street names. The PNG save may
// take at most 3 times the BMP save; the ratio is the last line.
//   bench_png_save --sweep   also times and sizes other compression levels and strategies
#include "bench_support.h"
#include "ratio_reporter.h"

#include "core/files/bmp/bmp_writer.h"
#include "core/files/bmp/town_image.h"
#include "core/files/png/png_encoder.h"
#include "core/files/bmp/save_file.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <zlib.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

using namespace burgolan;
using namespace burgolan::bench;

namespace {

constexpr int kSide = 9999;
QString g_folder;

// The bundled buildings with pure magenta made transparent, as the building tool stamps them.
std::vector<QImage> bundledBuildings()
{
    std::vector<QImage> buildings;
    const QDir folder(QStringLiteral(BURGOLAN_SOURCE_DIR "/data/townfile/Color"));
    for (const QString& name : folder.entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name)) {
        QImage picture(folder.filePath(name));
        if (picture.isNull())
            continue;
        picture = picture.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < picture.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                if ((row[x] & 0xffffff) == 0xff00ff)
                    row[x] = 0;
        }
        buildings.push_back(picture);
    }
    return buildings;
}

// A meandering line of round dabs across the town, rough-edged like a drag with Rough Edges.
void paintStream(QPainter& painter, QRandomGenerator& random, QColor colour, double width)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    QPointF at(random.bounded(kSide), 0);
    double heading = M_PI / 2 + (random.generateDouble() - 0.5);
    while (at.x() > -width && at.x() < kSide + width && at.y() < kSide + width) {
        const double r = width / 2 * (0.85 + 0.3 * random.generateDouble());
        painter.drawEllipse(at, r, r);
        heading += (random.generateDouble() - 0.5) * 0.15;
        heading = std::clamp(heading, 0.3, M_PI - 0.3);
        at += QPointF(std::cos(heading), std::sin(heading)) * width / 6;
    }
}

const QImage& town()
{
    static const QImage image = [] {
        QImage made = *createTownImage(kSide, kSide, qRgb(255, 255, 255));
        QRandomGenerator random(2024);
        QPainter painter(&made);
        for (int i = 0; i < 4; ++i)
            paintStream(painter, random, QColor(111, 168, 214), 90 + random.bounded(80));
        for (int i = 0; i < 14; ++i)
            paintStream(painter, random, QColor(125, 100, 60), 18 + random.bounded(10));
        const std::vector<QImage> buildings = bundledBuildings();
        QFont font(QStringLiteral("DejaVu Sans"), 14);
        painter.setFont(font);
        for (int village = 0; village < 60; ++village) {
            const QPointF centre(random.bounded(kSide), random.bounded(kSide));
            for (int b = 0; b < 300 && !buildings.empty(); ++b) {
                const double angle = random.generateDouble() * 2 * M_PI;
                const double distance = 450 * std::sqrt(random.generateDouble());
                const QPointF at = centre + QPointF(std::cos(angle), std::sin(angle)) * distance;
                painter.drawImage(at, buildings[random.bounded(int(buildings.size()))]);
            }
            painter.setPen(QColor(120, 90, 60));
            painter.drawText(centre + QPointF(0, 480), QStringLiteral("Village %1").arg(village + 1));
        }
        return made;
    }();
    return image;
}

QString bmpPath() { return g_folder + QStringLiteral("/town.bmp"); }
QString pngPath() { return g_folder + QStringLiteral("/town.png"); }

bool savePng(const QString& path, const png::Compression& compression)
{
    return saveFileAtomically(
        path,
        [&compression](QIODevice& device, QString* error) { return png::writePng(device, town(), compression, error); },
        nullptr);
}

void BM_SaveBmpAndPng(benchmark::State& state)
{
    town();
    const auto save = [&state](bool saved) {
        if (!saved)
            state.SkipWithError("save failed");
    };
    runAlternating(
        state, "bmp", [&] { save(writeTownFile(bmpPath(), town(), nullptr)); }, "png",
        [&] { save(savePng(pngPath(), png::defaultCompression())); });
}
BENCHMARK(BM_SaveBmpAndPng)->Iterations(4)->UseManualTime()->Unit(benchmark::kMillisecond);

// Other settings, one save each, for choosing the default.
void sweep()
{
    struct Choice {
        const char* name;
        png::Compression compression;
    };
    const Choice choices[] = {
        {"level 1", {1, Z_DEFAULT_STRATEGY}},
        {"level 2", {2, Z_DEFAULT_STRATEGY}},
        {"level 3", {3, Z_DEFAULT_STRATEGY}},
        {"level 4", {4, Z_DEFAULT_STRATEGY}},
        {"level 6", {6, Z_DEFAULT_STRATEGY}},
        {"level 9", {9, Z_DEFAULT_STRATEGY}},
        {"run lengths only", {1, Z_RLE}},
    };
    const QString path = g_folder + QStringLiteral("/sweep.png");
    for (const Choice& choice : choices) {
        const auto start = std::chrono::steady_clock::now();
        savePng(path, choice.compression);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%-24s %7.0f ms %9.2f MB\n", choice.name, seconds * 1e3, QFileInfo(path).size() / 1e6);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv); // fonts for the street names
    bool sweepToo = false;
    for (int i = 1; i < argc; ++i)
        sweepToo = sweepToo || std::strcmp(argv[i], "--sweep") == 0;
    benchmark::Initialize(&argc, argv);
    QTemporaryDir folder(QStringLiteral("/tmp/burgolan-bench-XXXXXX"));
    g_folder = folder.path();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (sweepToo)
        sweep();
    benchmark::Shutdown();

    const png::Compression chosen = png::defaultCompression();
    std::printf("%d x %d town: BMP %.0f ms, %.1f MB; PNG (level %d) %.0f ms, %.1f MB (%.1f%% of the BMP)\n", kSide,
                kSide, medianTime("bmp") * 1e3, QFileInfo(bmpPath()).size() / 1e6, chosen.level,
                medianTime("png") * 1e3, QFileInfo(pngPath()).size() / 1e6,
                100.0 * QFileInfo(pngPath()).size() / std::max<qint64>(QFileInfo(bmpPath()).size(), 1));
    std::printf("PNG save / BMP save of the same %d x %d town (at most 3): %.3f\n", kSide, kSide, ratio("png", "bmp"));
    return 0;
}
