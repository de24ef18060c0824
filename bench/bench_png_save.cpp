// Saving a 9999 x 9999 town as PNG against saving the same town as BMP, with the compression
// Save Town uses. The town is drawn as a user draws one (textured_town.h): a paper ground with
// a grain, rivers and paths of round dabs, villages of the bundled building pictures, and street
// names. The PNG save may take at most 3 times the BMP save; the ratio is the last line. An
// information line gives the same for File > Smaller PNG Files.
//   bench_png_save --sweep   also times and sizes other compression levels and strategies
#include "bench_support.h"
#include "ratio_reporter.h"
#include "textured_town.h"

#include "core/files/bmp/bmp_writer.h"
#include "core/files/bmp/town_image.h"
#include "core/files/png/png_encoder.h"
#include "core/files/bmp/save_file.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <zlib.h>

#include <chrono>
#include <cstring>

using namespace burgolan;
using namespace burgolan::bench;

namespace {

constexpr int kSide = 9999;
QString g_folder;

const QImage& town()
{
    static const QImage image = texturedTown(kSide);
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

QString smallerPath() { return g_folder + QStringLiteral("/smaller.png"); }

void BM_SaveBmpAndSmallerPng(benchmark::State& state)
{
    town();
    const auto save = [&state](bool saved) {
        if (!saved)
            state.SkipWithError("save failed");
    };
    runAlternating(
        state, "bmp", [&] { save(writeTownFile(bmpPath(), town(), nullptr)); }, "smaller png",
        [&] { save(savePng(smallerPath(), png::compressionFor(png::PngSize::Smaller))); });
}
BENCHMARK(BM_SaveBmpAndSmallerPng)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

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
        {"ISA-L level 0", {0, 0, png::Deflater::Isal}},
        {"ISA-L level 1", {1, 0, png::Deflater::Isal}},
        {"ISA-L level 2", {2, 0, png::Deflater::Isal}},
        {"ISA-L level 3", {3, 0, png::Deflater::Isal}},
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
    const png::Compression smaller = png::compressionFor(png::PngSize::Smaller);
    std::printf("information: smaller PNG (level %d) %.0f ms, %.1f MB (%.1f%% of the BMP); "
                "smaller PNG save / BMP save: %.3f\n",
                smaller.level, medianTime("smaller png") * 1e3, QFileInfo(smallerPath()).size() / 1e6,
                100.0 * QFileInfo(smallerPath()).size() / std::max<qint64>(QFileInfo(bmpPath()).size(), 1),
                ratio("smaller png", "bmp"));
    std::printf("PNG save / BMP save of the same %d x %d town (at most 3): %.3f\n", kSide, kSide, ratio("png", "bmp"));
    return 0;
}
