/*
 * Scales town pixels to view pixels and back by one factor. The step functions search the
 * ascending kZoomSteps, lengths and rectangles are rounded outwards so that a partly covered pixel
 * counts, and ViewMapping adds a scroll offset held in view pixels. The divisions need a zoom
 * above zero, which the step functions and fitZoom return.
 */
#include "core/view/zoom.h"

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
    // The steps ascend, so the first one past the slack is the nearest: 1.0 gives 1.5.
    for (double step : kZoomSteps)
        if (step > zoom * (1 + kSlack))
            return step;
    return kMaxZoom;
}

double zoomedOut(double zoom)
{
    for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it)
        if (*it < zoom * (1 - kSlack))
            return *it;
    return kMinZoom;
}

double fitZoom(QSize town, QSize view)
{
    if (town.isEmpty() || view.isEmpty())
        return 1.0;
    // The tighter side decides: a 1000 x 500 town in a 500 x 400 view gives min(0.5, 0.8) = 0.5.
    const double zoom = std::min(double(view.width()) / town.width(), double(view.height()) / town.height());
    return std::clamp(zoom, kMinZoom, kMaxZoom);
}

int zoomedLength(int length, double zoom)
{
    // The slack keeps a fit that is exact on paper (445 / 1000 * 1000) from gaining a pixel.
    return int(std::ceil(length * zoom * (1 - kSlack)));
}

QSize zoomedSize(QSize town, double zoom)
{
    return {zoomedLength(town.width(), zoom), zoomedLength(town.height(), zoom)};
}

QRect zoomedRect(const QRect& town, double zoom)
{
    // Rounding outwards could give an empty rectangle pixels, so it is answered first.
    if (town.isEmpty())
        return {};
    const QPoint first(int(std::floor(town.left() * zoom)), int(std::floor(town.top() * zoom)));
    // right() is the last column itself, so the far edge is one more: at zoom 1.5, town columns 1
    // to 2 span 1.5 to 4.5 and give view columns 1 to 4.
    const QPoint end(int(std::ceil((town.right() + 1) * zoom)), int(std::ceil((town.bottom() + 1) * zoom)));
    return QRect(first, end - QPoint(1, 1));
}

QRect townRectSeen(const QRect& view, double zoom)
{
    if (view.isEmpty())
        return {};
    const QPoint first(int(std::floor(view.left() / zoom)), int(std::floor(view.top() / zoom)));
    const QPoint end(int(std::ceil((view.right() + 1) / zoom)), int(std::ceil((view.bottom() + 1) / zoom)));
    return QRect(first, end - QPoint(1, 1));
}

QPointF ViewMapping::townPoint(QPointF at) const
{
    return (at + scroll) / zoom;
}

QPoint ViewMapping::townPixel(QPointF at) const
{
    const QPointF town = townPoint(at);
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
