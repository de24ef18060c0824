// Zoomed-out views read the reduced-copy pyramid: a full repaint of a 1200 x 900 view showing a
// whole 32767 x 32767 town costs about what a 1:1 repaint of the same view costs (that ratio is
// the last line). Also: keeping the pyramid current after a stamp, against the stamp itself; the
// pyramid's bytes against the town's; and the time to build it for a 20000 x 20000 town.
#include "core/files/bmp/town_image.h"
#include "core/view/zoom.h"
#include "town/town_document.h"
#include "town/view_paint.h"
#include "town/view_pyramid.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace burgolan;

namespace {

double secondsFor(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

struct Medians {
    double first = 0, second = 0;
};

// Median times in seconds of two pieces of work timed in turns, a block of runs of one and then
// of the other, each going first every other round, so a load on the machine that comes and
// goes weighs on both alike. The first runs of a block are not timed: each side is timed warm,
// as repeated repaints of one view are, not while refilling caches the other has just used.
Medians alternatingMedians(int rounds, const std::function<void()>& first, const std::function<void()>& second)
{
    constexpr int kUntimed = 2, kTimed = 6;
    auto block = [](const std::function<void()>& work, std::vector<double>& times) {
        for (int i = 0; i < kUntimed; ++i)
            work();
        for (int i = 0; i < kTimed; ++i)
            times.push_back(secondsFor(work));
    };
    std::vector<double> a, b;
    for (int i = 0; i < rounds; ++i) {
        if (i % 2) {
            block(first, a);
            block(second, b);
        } else {
            block(second, b);
            block(first, a);
        }
    }
    return {median(a), median(b)};
}

QImage house()
{
    QImage building(60, 40, QImage::Format_ARGB32_Premultiplied);
    building.fill(qRgb(170, 60, 40));
    return building;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QSize viewSize(1200, 900);

    {
        TownDocument document;
        QElapsedTimer timer;
        document.replaceTown(*createTownImage(20000, 20000, qRgb(255, 255, 255)));
        ViewPyramid pyramid;
        timer.start();
        pyramid.build(document.image());
        std::printf("pyramid of a 20000 x 20000 town: built in %.2f s, %.4f of the town's bytes\n",
                    timer.nsecsElapsed() / 1e9, double(pyramid.bytes()) / document.image().sizeInBytes());
        const QImage building = house();
        int k = 0;
        bool keepPyramid = false;
        QObject::connect(&document, &TownDocument::changed, &document, [&](const QRect& rect) {
            if (keepPyramid)
                pyramid.update(document.image(), rect);
        });
        auto stamp = [&](bool withPyramid) {
            keepPyramid = withPyramid;
            const QPoint at(1000 + (k % 97) * 150, 1000 + (k / 97) * 50);
            ++k;
            document.paint(QRect(at, building.size()), [&](QPainter& p) { p.drawImage(at, building); },
                           QStringLiteral("Stamp"));
        };
        const Medians stamps = alternatingMedians(35, [&] { stamp(true); }, [&] { stamp(false); });
        std::printf("stamp with the pyramid kept current / stamp alone: %.2f (%.1f us / %.1f us)\n",
                    stamps.first / stamps.second, stamps.first * 1e6, stamps.second * 1e6);
    }

    const QImage town = *createTownImage(32767, 32767, qRgb(255, 255, 255));
    ViewPyramid pyramid;
    QElapsedTimer timer;
    timer.start();
    pyramid.build(town);
    std::printf("pyramid of a 32767 x 32767 town: built in %.2f s, %.4f of the town's bytes\n",
                timer.nsecsElapsed() / 1e9, double(pyramid.bytes()) / town.sizeInBytes());
    // Both sides paint the same view size into the same kind of picture, the way a paint event
    // does: the background first, then the town.
    QImage view(viewSize, QImage::Format_RGB32);
    auto repaint = [&](const ViewMapping& mapping) {
        return [&view, &town, &pyramid, mapping] {
            QPainter painter(&view);
            painter.fillRect(view.rect(), Qt::gray);
            paintTownView(painter, town, pyramid, mapping, view.rect());
        };
    };
    const double fit = fitZoom(town.size(), viewSize);
    const Medians repaints =
        alternatingMedians(35, repaint(ViewMapping{fit, QPointF(0, 0)}), repaint(ViewMapping{1.0, QPointF(16000, 16000)}));
    const double fitted = repaints.first;
    const double actual = repaints.second;
    std::printf("full repaint of a 1200 x 900 view: %.2f ms at 1:1, %.2f ms fitted (zoom %.4f)\n", actual * 1e3,
                fitted * 1e3, fit);
    std::printf("fitted repaint / 1:1 repaint: %.3f\n", fitted / actual);
    return 0;
}
