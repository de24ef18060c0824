/*
 * Picks zoom steps and maps points between town and view. A view point is town * zoom - scroll;
 * townPoint inverts that, and scrollKeeping solves it for the scroll.
 */
#include "core/zoom.h"

#include <algorithm>
#include <cmath>

namespace burgolan {

namespace {

// Steps are compared with a little slack, so a zoom computed back from sizes still counts as on
// its step.
constexpr double kSlack = 1e-9;

} // namespace

double zoomedIn(double zoom)
{
    for (double step : kZoomSteps)
        if (step > zoom * (1 + kSlack))
            return step;
    return kMaxZoom;
}

double zoomedOut(double zoom)
{
    // Walks from the largest step down, so the first one below is the nearest: 1.0 gives 2/3.
    for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it)
        if (*it < zoom * (1 - kSlack))
            return *it;
    return kMinZoom;
}

double fitZoom(QSize town, QSize view)
{
    // Must come before the divisions, as an empty size can have a zero side.
    if (town.isEmpty() || view.isEmpty())
        return 1.0;
    const double zoom = std::min(double(view.width()) / town.width(), double(view.height()) / town.height());
    return std::clamp(zoom, kMinZoom, kMaxZoom);
}

QPointF ViewMapping::townPoint(QPointF at) const
{
    return (at + scroll) / zoom;
}

QPoint ViewMapping::townPixel(QPointF at) const
{
    const QPointF town = townPoint(at);
    // A plain cast would turn -0.5 into pixel 0; floor gives -1, outside the town.
    return QPoint(int(std::floor(town.x())), int(std::floor(town.y())));
}

QPointF ViewMapping::viewPoint(QPointF town) const
{
    return town * zoom - scroll;
}

QPointF scrollKeeping(QPointF town, QPointF at, double zoom)
{
    return town * zoom - at;
}

} // namespace burgolan
