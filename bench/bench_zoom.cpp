// Every zoom reads a picture holding at most twice the view's detail (the town, the town halved
// around the view, or a pyramid level), so a full repaint of a 1200 x 900 view of a 32767 x 32767
// town costs about what a 1:1 repaint of the same view costs: fitted, and at every zoom step (the
// slowest step's ratio is the last line). Also: keeping the pyramid current after a stamp,
// against the stamp itself; the pyramid's bytes against the town's; and the time to build it for
// a 20000 x 20000 town.
#include "core/files/bmp/town_image.h"
#include "core/view/zoom.h"
#include "town/town_document.h"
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
    const Medians repaints = alternatingMedians(35, repaint(ViewMapping{fit, QPointF(0, 0)}), repaint(centred(1.0)));
    const double fitted = repaints.first;
    const double actual = repaints.second;
    std::printf("full repaint of a 1200 x 900 view: %.2f ms at 1:1, %.2f ms fitted (zoom %.4f)\n", actual * 1e3,
                fitted * 1e3, fit);
    std::printf("fitted repaint / 1:1 repaint: %.3f\n", fitted / actual);

    // Every zoom step's repaint against the 1:1 repaint, timed in turns. A view repaints many
    // times at one zoom (scrolling, drawing), so both are timed warm; the first frame after a step
    // into the halved range also reduces the view's part of the town once, shown for information.
    double slowest = 0;
    double slowestZoom = 1;
    for (double zoom : kZoomSteps) {
        const Medians step = alternatingMedians(9, repaint(centred(zoom)), repaint(centred(1.0)));
        const double ratio = step.first / step.second;
        std::printf("zoom %7.4f: %.3f ms, 1:1 %.3f ms: %.2f\n", zoom, step.first * 1e3, step.second * 1e3, ratio);
        if (ratio > slowest) {
            slowest = ratio;
            slowestZoom = zoom;
        }
        if (viewNeedsHalf(zoom)) {
            std::vector<double> firsts;
            for (int i = 0; i < 5; ++i) {
                half.clear();
                firsts.push_back(secondsFor(repaint(centred(zoom))));
            }
            std::printf("information: first frame at zoom %.4f, halving the view's part of the town: %.2f ms\n", zoom,
                        median(firsts) * 1e3);
        }
    }
    std::printf("slowest zoom step (%.4f) / 1:1 repaint: %.3f\n", slowestZoom, slowest);
    return 0;
}
