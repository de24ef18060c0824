// The preview picture of a 9999 x 9999 town (a town image, as the program holds it) against
// Qt's own smooth reduction of the same town to the same size, which also reads every town
// pixel once. Medians over runs in alternating order. A labelled line gives one full copy of
// the town for information. The last line is preview time / smooth reduction time.
#include "bench_support.h"

#include "core/files/bmp/town_image.h"
#include "core/view/preview_fit.h"
#include "core/view/preview_picture.h"

using namespace burgolan;
using namespace burgolan::bench;

namespace {

const QImage& bigTown()
{
    static const QImage town = [] {
        QImage image = *createTownImage(9999, 9999, qRgb(255, 255, 255));
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                row[x] = qRgb(x & 255, y & 255, (x ^ y) & 255);
        }
        return image;
    }();
    return town;
}

QSize pictureSize()
{
    return previewLayout(bigTown().size()).picture.size();
}

void makePreview()
{
    const QImage picture = previewPicture(bigTown(), pictureSize());
    benchmark::DoNotOptimize(picture.constBits());
}

void BM_PreviewAndSmoothScale(benchmark::State& state)
{
    runPaired(state, comparison("smooth scale"), makePreview, [] {
        const QImage picture = bigTown().scaled(pictureSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(picture.constBits());
    });
}

void BM_TownCopyAndPreview(benchmark::State& state)
{
    runPaired(
        state, comparison("copy"),
        [] {
            const QImage copy = bigTown().copy();
            benchmark::DoNotOptimize(copy.constBits());
        },
        makePreview);
}

BENCHMARK(BM_PreviewAndSmoothScale)->Iterations(11)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TownCopyAndPreview)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bigTown();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const Paired& smooth = comparison("smooth scale");
    const Paired& copy = comparison("copy");
    printInformation("medians (9999 x 9999 to %d x %d): preview %.1f ms, QImage::scaled smooth %.1f ms, town copy %.1f ms",
                     pictureSize().width(), pictureSize().height(), smooth.oursMedian() * 1e3,
                     smooth.baselineMedian() * 1e3, copy.oursMedian() * 1e3);
    printInformationRatio("a full copy of the town / preview picture", copy.ratio());
    printRatio("preview picture / QImage::scaled smooth of the same town to the same size", smooth.ratio());
    return 0;
}
