// Zoomed-out views read the reduced-copy pyramid: a full repaint of a 1200 x 900 view showing a
// whole 32767 x 32767 town costs about what a 1:1 repaint of the same view costs (that ratio is
// the last line). Also: keeping the pyramid current after a stamp, against the stamp itself; the
// pyramid's bytes against the town's; and the time to build it for a 20000 x 20000 town.
#include "core/bmp/town_image.h"
#include "core/zoom.h"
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

// Median of `runs` timings in seconds.
double medianSeconds(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e9);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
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
        auto stamp = [&] {
            const QPoint at(1000 + (k % 97) * 150, 1000 + (k / 97) * 50);
            ++k;
            document.paint(QRect(at, building.size()), [&](QPainter& p) { p.drawImage(at, building); },
                           QStringLiteral("Stamp"));
        };
        const double stampAlone = medianSeconds(201, stamp);
        QObject::connect(&document, &TownDocument::changed, &document,
                         [&](const QRect& rect) { pyramid.update(document.image(), rect); });
        const double stampAndPyramid = medianSeconds(201, stamp);
        std::printf("stamp with the pyramid kept current / stamp alone: %.2f (%.1f us / %.1f us)\n",
                    stampAndPyramid / stampAlone, stampAndPyramid * 1e6, stampAlone * 1e6);
    }

    const QImage town = *createTownImage(32767, 32767, qRgb(255, 255, 255));
    ViewPyramid pyramid;
    QElapsedTimer timer;
    timer.start();
    pyramid.build(town);
    std::printf("pyramid of a 32767 x 32767 town: built in %.2f s, %.4f of the town's bytes\n",
                timer.nsecsElapsed() / 1e9, double(pyramid.bytes()) / town.sizeInBytes());
    QImage view(viewSize, QImage::Format_RGB32);
    auto repaint = [&](const ViewMapping& mapping) {
        return medianSeconds(31, [&] {
            QPainter painter(&view);
            painter.fillRect(view.rect(), Qt::gray);
            paintTownView(painter, town, pyramid, mapping, view.rect());
        });
    };
    const double actual = repaint(ViewMapping{1.0, QPointF(16000, 16000)});
    const double fit = fitZoom(town.size(), viewSize);
    const double fitted = repaint(ViewMapping{fit, QPointF(0, 0)});
    std::printf("full repaint of a 1200 x 900 view: %.2f ms at 1:1, %.2f ms fitted (zoom %.4f)\n", actual * 1e3,
                fitted * 1e3, fit);
    std::printf("fitted repaint / 1:1 repaint: %.3f\n", fitted / actual);
    return 0;
}
