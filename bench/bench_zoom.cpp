// Every zoom reads a picture holding at most twice the view's detail (the town, the town halved
// around the view, or a pyramid level), so a full repaint of a 1200 x 900 view of a 32767 x 32767
// town costs about what a 1:1 repaint of the same view costs: fitted, and at every zoom step (the
// slowest step's ratio is the last line). Also: keeping the pyramid current after a stamp,
// against the stamp itself; the pyramid's bytes against the town's; and the time to build it for
// a 20000 x 20000 town.
#include "paired_ratio.h"

#include "core/files/bmp/town_image.h"
#include "core/view/zoom.h"
#include "town/town_document.h"
#include "town/town_painter.h"
#include "town/half_reduction.h"
#include "town/view_paint.h"
#include "town/view_pyramid.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

using namespace burgolan;

namespace {

using namespace burgolan::bench;

// Times in seconds of one run of each piece of work, timed in turns (paired_ratio.h). Each
// side's turn first runs its work twice untimed, then times six runs: each side is timed warm,
// as repeated repaints of one view are, not while refilling caches the other has just used.
constexpr int kUntimed = 2;
constexpr int kTimed = 6;

Paired inTurns(int rounds, const std::function<void()>& first, const std::function<void()>& second)
{
    const auto turn = [](const std::function<void()>& work) {
        return [&work] {
            for (int i = 0; i < kUntimed; ++i)
                work();
            return secondsOf([&work] {
                       for (int i = 0; i < kTimed; ++i)
                           work();
                   })
                / kTimed;
        };
    };
    return compareSelfTimed(rounds, turn(first), turn(second));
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
            stampPicture(document, at, building);
        };
        const Paired stamps = inTurns(35, [&] { stamp(true); }, [&] { stamp(false); });
        printInformation("stamps, medians: %.1f us with the pyramid kept current, %.1f us alone",
                         stamps.oursMedian() * 1e6, stamps.baselineMedian() * 1e6);
        printRatio("stamp with the pyramid kept current / stamp alone", stamps.ratio());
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
    HalfReduction half;
    auto repaint = [&](const ViewMapping& mapping) {
        return [&view, &town, &pyramid, &half, mapping] {
            QPainter painter(&view);
            painter.fillRect(view.rect(), Qt::gray);
            paintTownView(painter, town, pyramid, half, mapping, view.rect());
        };
    };
    // The view's centre on the town's centre, whatever the zoom, scrolled by whole view pixels
    // as the scroll bars scroll it.
    auto centred = [&](double zoom) {
        const QPointF scroll = scrollKeeping(QPointF(town.width(), town.height()) / 2,
                                             QPointF(viewSize.width(), viewSize.height()) / 2, zoom);
        return ViewMapping{zoom, QPointF(std::round(scroll.x()), std::round(scroll.y()))};
    };
    const double fit = fitZoom(town.size(), viewSize);
    const Paired repaints = inTurns(35, repaint(ViewMapping{fit, QPointF(0, 0)}), repaint(centred(1.0)));
    printInformation("full repaint of a 1200 x 900 view, medians: %.2f ms at 1:1, %.2f ms fitted (zoom %.4f)",
                     repaints.baselineMedian() * 1e3, repaints.oursMedian() * 1e3, fit);
    printRatio("fitted repaint / 1:1 repaint", repaints.ratio());

    // Every zoom step's repaint against the 1:1 repaint, timed in turns. A view repaints many
    // times at one zoom (scrolling, drawing), so both are timed warm; the first frame after a step
    // into the halved range also reduces the view's part of the town once, shown for information.
    double slowest = 0;
    double slowestZoom = 1;
    for (double zoom : kZoomSteps) {
        const Paired step = inTurns(9, repaint(centred(zoom)), repaint(centred(1.0)));
        const double ratio = step.ratio();
        printInformation("zoom %7.4f: %.3f ms, 1:1 %.3f ms: %.2f", zoom, step.oursMedian() * 1e3,
                         step.baselineMedian() * 1e3, ratio);
        if (ratio > slowest) {
            slowest = ratio;
            slowestZoom = zoom;
        }
        if (viewNeedsHalf(zoom)) {
            std::vector<double> firsts;
            for (int i = 0; i < 5; ++i) {
                half.clear();
                firsts.push_back(secondsOf(repaint(centred(zoom))));
            }
            printInformation("first frame at zoom %.4f, halving the view's part of the town: %.2f ms", zoom,
                             median(firsts) * 1e3);
        }
    }
    char line[64];
    std::snprintf(line, sizeof line, "slowest zoom step (%.4f) / 1:1 repaint", slowestZoom);
    printRatio(line, slowest);
    return 0;
}
