// Saving a 9999 x 9999 town as PNG, with the compression Save Town uses, against what a user
// would pick instead: libpng with zlib at level 1 writing the same town to a file flushed once
// (the last line), and the disk itself, a plain write of our PNG file's bytes flushed once.
// The town is drawn as a user draws one (textured_town.h): a paper ground with a grain, rivers
// and paths of round dabs, villages of the bundled building pictures, and street names.
// Information lines give the save against the BMP save and File > Smaller PNG Files.
//   bench_png_save --sweep   also times and sizes other compression levels and strategies
#include "bench_support.h"
#include "textured_town.h"

#include "core/files/bmp/bmp_writer.h"
#include "core/files/bmp/town_image.h"
#include "core/files/png/png_encoder.h"
#include "core/files/bmp/save_file.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <png.h>
#include <unistd.h>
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

QString libpngPath() { return g_folder + QStringLiteral("/libpng.png"); }
QString diskPath() { return g_folder + QStringLiteral("/disk.bin"); }
QString smallerPath() { return g_folder + QStringLiteral("/smaller.png"); }

// Only plain objects live in this frame: libpng's errors come back through longjmp.
bool writeRows(png_structp png, png_infop info, FILE* file)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(town().width()), png_uint_32(town().height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    // The town's pixels are 0xffRRGGBB words: B, G, R, filler in memory.
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < town().height(); ++y)
        png_write_row(png, town().constScanLine(y));
    png_write_end(png, info);
    return true;
}

// libpng's plain writer with zlib at level 1 and its own filter choice, flushed to disk once.
bool saveWithLibpng()
{
    FILE* file = std::fopen(libpngPath().toLocal8Bit().constData(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool written = info && writeRows(png, info, file);
    png_destroy_write_struct(&png, info ? &info : nullptr);
    const bool flushed = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    return std::fclose(file) == 0 && written && flushed;
}

// Our PNG file's bytes, written to another file in one go and flushed once: the disk's share.
bool writeToDisk(const QByteArray& bytes)
{
    QFile file(diskPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return false;
    const bool written = file.write(bytes) == bytes.size();
    return written && fsync(file.handle()) == 0;
}

QByteArray ourPngBytes()
{
    QFile file(pngPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

auto orSkip(benchmark::State& state)
{
    return [&state](bool saved) {
        if (!saved)
            state.SkipWithError("save failed");
    };
}

void BM_SavePngAndLibpng(benchmark::State& state)
{
    town();
    const auto save = orSkip(state);
    runPaired(
        state, comparison("libpng"), [&] { save(savePng(pngPath(), png::defaultCompression())); },
        [&] { save(saveWithLibpng()); });
}
BENCHMARK(BM_SavePngAndLibpng)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SavePngAndDisk(benchmark::State& state)
{
    town();
    const auto save = orSkip(state);
    savePng(pngPath(), png::defaultCompression());
    const QByteArray bytes = ourPngBytes();
    runPaired(
        state, comparison("disk"), [&] { save(savePng(pngPath(), png::defaultCompression())); },
        [&] { save(writeToDisk(bytes)); });
}
BENCHMARK(BM_SavePngAndDisk)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SavePngAndBmp(benchmark::State& state)
{
    town();
    const auto save = orSkip(state);
    runPaired(
        state, comparison("bmp"), [&] { save(savePng(pngPath(), png::defaultCompression())); },
        [&] { save(writeTownFile(bmpPath(), town(), nullptr)); });
}
BENCHMARK(BM_SavePngAndBmp)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SaveSmallerPngAndBmp(benchmark::State& state)
{
    town();
    const auto save = orSkip(state);
    runPaired(
        state, comparison("smaller png"), [&] { save(savePng(smallerPath(), png::compressionFor(png::PngSize::Smaller))); },
        [&] { save(writeTownFile(bmpPath(), town(), nullptr)); });
}
BENCHMARK(BM_SaveSmallerPngAndBmp)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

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
    benchmark::RunSpecifiedBenchmarks();
    if (sweepToo)
        sweep();
    benchmark::Shutdown();

    const auto megabytes = [](const QString& path) { return QFileInfo(path).size() / 1e6; };
    const png::Compression chosen = png::defaultCompression();
    const png::Compression smaller = png::compressionFor(png::PngSize::Smaller);
    const Paired& libpng = comparison("libpng");
    const Paired& disk = comparison("disk");
    const Paired& bmp = comparison("bmp");
    const Paired& smallerPng = comparison("smaller png");
    printInformation("%d x %d town, medians: our PNG (level %d) %.0f ms, %.1f MB; libpng at zlib level 1 %.0f ms, "
                     "%.1f MB; plain write of our PNG's bytes %.0f ms; BMP %.0f ms, %.1f MB; smaller PNG (level %d) "
                     "%.0f ms, %.1f MB",
                     kSide, kSide, libpng.oursMedian() * 1e3, megabytes(pngPath()), chosen.level,
                     libpng.baselineMedian() * 1e3, megabytes(libpngPath()), disk.baselineMedian() * 1e3,
                     bmp.baselineMedian() * 1e3, megabytes(bmpPath()), smaller.level, smallerPng.oursMedian() * 1e3,
                     megabytes(smallerPath()));
    printInformationRatio("smaller PNG save / BMP save", smallerPng.ratio());
    printInformationRatio("PNG save / BMP save (at most 3)", bmp.ratio());
    printRatio("PNG save / plain write of the same PNG bytes, flushed once", disk.ratio());
    printRatio("PNG save / libpng with zlib level 1, flushed once", libpng.ratio());
    return 0;
}
