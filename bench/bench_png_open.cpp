// Opening a 9999 x 9999 PNG town with our decoder against libpng's own decode,
// png_read_row after png_read_row into a town image, of the same file, one thread each: our
// decoder held to one thread may take at most 0.7 times libpng's; the ratio is the last line.
// An information line gives our decoder as the program runs it (image data inflated on one
// thread while another undoes the row filters and fills the town image) against the same
// one-thread baseline. The file is written by our encoder from the textured town
// bench_png_save saves.
#include "bench_support.h"
#include "textured_town.h"

#include "core/files/bmp/save_file.h"
#include "core/files/bmp/town_image.h"
#include "core/files/png/png_decoder.h"
#include "core/files/png/png_encoder.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <png.h>

#include <cstdio>
#include <optional>

using namespace burgolan;
using namespace burgolan::bench;

namespace {

constexpr int kSide = 9999;
QString g_path;

bool opensOurs(png::RowReader reader, QImage* into = nullptr)
{
    QFile file(g_path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    png::DecodeResult result = png::decodePng(file, bmp::kMaxTownPixels, reader);
    if (result.outcome != png::Outcome::Decoded)
        return false;
    if (into)
        *into = std::move(*result.image);
    return true;
}

// Only plain objects live in this frame: libpng's errors come back through longjmp.
bool readRows(png_structp png, png_infop info, std::optional<QImage>& image)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    png_set_strip_alpha(png);
    png_set_bgr(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    image = allocateTownImage(int(png_get_image_width(png, info)), int(png_get_image_height(png, info)));
    if (!image)
        return false;
    for (int y = 0; y < image->height(); ++y)
        png_read_row(png, image->scanLine(y), nullptr);
    png_read_end(png, nullptr);
    return true;
}

// libpng's plain decode on this thread: the baseline.
bool opensWithLibpng(QImage* into = nullptr)
{
    FILE* file = std::fopen(g_path.toLocal8Bit().constData(), "rb");
    if (!file)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::optional<QImage> image;
    bool read = false;
    if (info) {
        png_init_io(png, file);
        read = readRows(png, info, image);
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    std::fclose(file);
    if (read && into)
        *into = std::move(*image);
    return read;
}

void BM_OpenTwoThreads(benchmark::State& state)
{
    const auto check = [&state](bool opened) {
        if (!opened)
            state.SkipWithError("open failed");
    };
    runPaired(
        state, comparison("two threads"), [&] { check(opensOurs(png::RowReader::TwoThreads)); },
        [&] { check(opensWithLibpng()); });
}
BENCHMARK(BM_OpenTwoThreads)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OpenOneThread(benchmark::State& state)
{
    const auto check = [&state](bool opened) {
        if (!opened)
            state.SkipWithError("open failed");
    };
    runPaired(
        state, comparison("one thread"), [&] { check(opensOurs(png::RowReader::OneThread)); },
        [&] { check(opensWithLibpng()); });
}
BENCHMARK(BM_OpenOneThread)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv); // fonts for the street names
    benchmark::Initialize(&argc, argv);
    QTemporaryDir folder(QStringLiteral("/tmp/burgolan-bench-XXXXXX"));
    g_path = folder.filePath(QStringLiteral("town.png"));
    {
        const QImage town = texturedTown(kSide);
        QString error;
        if (!saveFileAtomically(
                g_path, [&town](QIODevice& device, QString* why) { return png::writePng(device, town, why); }, &error)) {
            std::fprintf(stderr, "could not write the town: %s\n", qPrintable(error));
            return 1;
        }
        // Both decoders must give the town back before their times mean anything.
        QImage ours;
        QImage libpng;
        if (!opensOurs(png::RowReader::TwoThreads, &ours) || !opensWithLibpng(&libpng) || ours != town
            || libpng != town) {
            std::fprintf(stderr, "a decoder does not give the town back\n");
            return 1;
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const Paired& two = comparison("two threads");
    const Paired& one = comparison("one thread");
    printInformation("%d x %d town, %.1f MB of PNG, medians: libpng %.0f ms, ours on two threads %.0f ms, ours on "
                     "one thread %.0f ms",
                     kSide, kSide, QFileInfo(g_path).size() / 1e6, one.baselineMedian() * 1e3,
                     two.oursMedian() * 1e3, one.oursMedian() * 1e3);
    printInformationRatio("PNG open on two threads / libpng one-thread decode", two.ratio());
    printRatio("PNG open / libpng decode, one thread each (at most 0.7)", one.ratio());
    return 0;
}
