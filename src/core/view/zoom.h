#pragma once
// The town view's zoom: its steps, the fit of a town into a view, and the mapping between view
// pixels and town pixels. A zoom is view pixels per town pixel.
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <array>

namespace burgolan {

// 1/64 ... 16, the steps Zoom In and Zoom Out move between.
inline constexpr std::array<double, 17> kZoomSteps = {
    1.0 / 64, 1.0 / 32, 1.0 / 16, 1.0 / 8, 1.0 / 4, 1.0 / 3, 1.0 / 2, 2.0 / 3, 1.0,
    3.0 / 2,  2.0,      3.0,      4.0,     6.0,     8.0,     12.0,    16.0};
inline constexpr double kMinZoom = kZoomSteps.front();
inline constexpr double kMaxZoom = kZoomSteps.back();

// The first step above `zoom`, or the largest step when there is none.
double zoomedIn(double zoom);
// The first step below `zoom`, or the smallest step when there is none.
double zoomedOut(double zoom);

// The largest zoom, on or between steps, at which all of `town` fits `view`; never beyond the
// largest or the smallest step.
double fitZoom(QSize town, QSize view);

// A town length seen at `zoom`, in whole view pixels: a part of a pixel still needs one.
int zoomedLength(int length, double zoom);
QSize zoomedSize(QSize town, double zoom);
// The view pixels that show town rectangle `town` at `zoom`, rounded outwards.
QRect zoomedRect(const QRect& town, double zoom);
// The town pixels that view rectangle `view` shows at `zoom`, rounded outwards.
QRect townRectSeen(const QRect& view, double zoom);

// Where the view shows the town: `scroll` is the town's view-pixel coordinate at the view's
// top-left corner (the scroll bars' values).
struct ViewMapping {
    double zoom = 1.0;
    QPointF scroll;

    // The town pixel under view point `at` (rounded down), unclamped.
    QPoint townPixel(QPointF at) const;
    // The town point (in town pixels, not rounded) under view point `at`.
    QPointF townPoint(QPointF at) const;
    // The view point of town point `town`.
    QPointF viewPoint(QPointF town) const;
};

// The scroll that, at `zoom`, shows town point `town` at view point `at`.
QPointF scrollKeeping(QPointF town, QPointF at, double zoom);

} // namespace burgolan
