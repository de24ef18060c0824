#include "canvas/canvas_overlay.h"

#include "core/circle_paint.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace burgolan {

void CanvasOverlay::add(OverlayItem item)
{
    const QRect bounds = item.bounds;
    items_.push_back(std::move(item));
    // Called after the item is stored, so a repaint made from the callback already includes it.
    if (onChanged && !bounds.isEmpty())
        onChanged(bounds);
}

void CanvasOverlay::showPicture(QPoint topLeft, const QImage& keyed)
{
    if (keyed.isNull())
        return;
    OverlayItem item;
    item.kind = OverlayItem::Kind::Picture;
    item.image = keyed;
    item.topLeft = topLeft;
    item.bounds = QRect(topLeft, keyed.size());
    add(std::move(item));
}

void CanvasOverlay::showOutline(QPointF centre, double radius, const QColor& rim)
{
    OverlayItem item;
    item.kind = OverlayItem::Kind::Outline;
    item.centre = centre;
    item.radius = radius;
    item.rim = rim;
    item.bounds = circleBounds(centre.x(), centre.y(), radius);
    add(std::move(item));
}

namespace {

OverlayItem frameItem(const QRect& frame)
{
    OverlayItem item;
    item.kind = OverlayItem::Kind::Frame;
    item.frame = frame;
    // The line runs just outside the pixels, and a zoomed-out view rounds it a pixel further.
    item.bounds = frame.adjusted(-4, -4, 4, 4);
    return item;
}

QRect boundsOf(const std::vector<OverlayItem>& items)
{
    QRect bounds;
    for (const auto& item : items)
        bounds |= item.bounds;
    return bounds;
}

void paintFrame(QPainter& painter, const QRect& frame)
{
    // Black dashes over white ones: seen on any town.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    const QRectF around = QRectF(frame).adjusted(-0.5, -0.5, 0.5, 0.5);
    painter.setPen(QPen(Qt::white, 0));
    painter.drawRect(around);
    QPen dashes(Qt::black, 0, Qt::DashLine);
    painter.setPen(dashes);
    painter.drawRect(around);
    painter.restore();
}

// A handle in screen pixels, whatever the painter's zoom: white, or red when picked, in black.
void paintHandle(QPainter& painter, QPointF at, bool picked)
{
    const QPointF centre = painter.transform().map(at);
    const int half = CanvasOverlay::kHandleSide / 2;
    const QRect square(int(std::lround(centre.x())) - half, int(std::lround(centre.y())) - half,
                       CanvasOverlay::kHandleSide - 1, CanvasOverlay::kHandleSide - 1);
    painter.save();
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(picked ? QColor(230, 40, 40) : QColor(Qt::white));
    painter.drawRect(square);
    painter.restore();
}

// How many handles may change before their repaint is one rectangle around them all.
constexpr std::size_t kHandlesRepaintedApart = 64;

} // namespace

QRect CanvasOverlay::handleBounds(QPointF at) const
{
    // Half the side, a pixel for rounding the centre and one for a zoomed-out view's rounding.
    const double reach = (kHandleSide / 2 + 2) / scale_ + 1;
    return QRect(QPoint(int(std::floor(at.x() - reach)), int(std::floor(at.y() - reach))),
                 QPoint(int(std::ceil(at.x() + reach)), int(std::ceil(at.y() + reach))));
}

void CanvasOverlay::setScale(double scale)
{
    scale_ = scale;
}

void CanvasOverlay::showHandles(std::vector<QPointF> points, std::optional<std::size_t> picked)
{
    if (picked && *picked >= points.size())
        picked.reset();
    if (points == handles_ && picked == picked_)
        return;
    // Only the handles that moved or changed their look are repainted: a point dragged along a
    // long path costs two handles' repaint, not the path's.
    std::vector<QRect> repaint;
    const std::size_t common = std::min(points.size(), handles_.size());
    for (std::size_t k = 0; k < std::max(points.size(), handles_.size()); ++k) {
        const bool was = k < handles_.size(), is = k < points.size();
        const bool changed = k >= common || points[k] != handles_[k] || (picked == k) != (picked_ == k);
        if (!changed)
            continue;
        if (was)
            repaint.push_back(handleBounds(handles_[k]));
        if (is && !(was && points[k] == handles_[k]))
            repaint.push_back(handleBounds(points[k]));
    }
    handles_ = std::move(points);
    picked_ = picked;
    if (!onChanged)
        return;
    if (repaint.size() > 2 * kHandlesRepaintedApart) {
        QRect all;
        for (const QRect& rect : repaint)
            all |= rect;
        onChanged(all);
        return;
    }
    for (const QRect& rect : repaint)
        onChanged(rect);
}

void CanvasOverlay::showFrame(const QRect& frame)
{
    if (!frame.isEmpty())
        add(frameItem(frame));
}

void CanvasOverlay::showSelection(const std::vector<QRect>& frames)
{
    std::vector<OverlayItem> shown;
    shown.reserve(frames.size());
    for (const QRect& frame : frames)
        if (!frame.isEmpty())
            shown.push_back(frameItem(frame));
    // The selection is shown again after every change of the town: frames that stayed cost no repaint.
    const auto sameFrame = [](const OverlayItem& a, const OverlayItem& b) { return a.frame == b.frame; };
    if (std::equal(shown.begin(), shown.end(), selection_.begin(), selection_.end(), sameFrame))
        return;
    const QRect before = boundsOf(selection_);
    selection_ = std::move(shown);
    const QRect after = boundsOf(selection_);
    if (!onChanged)
        return;
    // Apart: a frame that moved across the town repaints where it was and where it is, not all between.
    if (!before.isEmpty())
        onChanged(before);
    if (!after.isEmpty() && after != before)
        onChanged(after);
}

namespace {

// A marker's square around its point, in town pixels.
QRect markerBounds(QPointF at, double reach)
{
    return QRectF(at.x() - reach, at.y() - reach, 2 * reach, 2 * reach).toAlignedRect();
}

// Where two previews differ: the spans either has that the other has not, and the markers that
// moved, came or went.
std::vector<QRect> previewChanges(const PathPreview* before, const PathPreview& after)
{
    std::vector<QRect> changed;
    if (!before)
        changed = kinds::areas(after.path);
    else if (!before->path.sameAs(after.path))
        changed = pathChangedAreas(before->path, after.path);
    const std::size_t count = std::max(before ? before->markers.size() : 0, after.markers.size());
    for (std::size_t k = 0; k < count; ++k) {
        const bool was = before && k < before->markers.size();
        const bool is = k < after.markers.size();
        if (was && is && before->markers[k] == after.markers[k] && before->markerReach == after.markerReach)
            continue;
        if (was)
            changed.push_back(markerBounds(before->markers[k], before->markerReach));
        if (is)
            changed.push_back(markerBounds(after.markers[k], after.markerReach));
    }
    return changed;
}

std::vector<QRect> previewAreas(const PathPreview& preview)
{
    std::vector<QRect> areas = kinds::areas(preview.path);
    for (const QPointF& at : preview.markers)
        areas.push_back(markerBounds(at, preview.markerReach));
    return areas;
}

// White squares ringed in black, a few screen pixels across at any zoom; the first is larger,
// since a click on it closes the path.
void paintMarkers(QPainter& painter, const std::vector<QPointF>& markers)
{
    painter.save();
    const QTransform toScreen = painter.transform();
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::white);
    for (std::size_t k = 0; k < markers.size(); ++k) {
        const QPointF at = toScreen.map(markers[k]);
        const double half = k == 0 ? kFirstPathMarkerHalf : kPathMarkerHalf;
        painter.drawRect(QRectF(at.x() - half, at.y() - half, 2 * half, 2 * half));
    }
    painter.restore();
}

} // namespace

void CanvasOverlay::showPath(PathPreview preview)
{
    const std::vector<QRect> changed = previewChanges(path_ ? &*path_ : nullptr, preview);
    path_ = std::move(preview);
    if (onChanged)
        for (const QRect& rect : changed)
            if (!rect.isEmpty())
                onChanged(rect);
}

void CanvasOverlay::clearPath()
{
    if (!path_)
        return;
    const std::vector<QRect> wiped = previewAreas(*path_);
    path_.reset();
    if (onChanged)
        for (const QRect& rect : wiped)
            if (!rect.isEmpty())
                onChanged(rect);
}

void CanvasOverlay::clear()
{
    const QRect wiped = boundsOf(items_);
    items_.clear();
    if (onChanged && !wiped.isEmpty())
        onChanged(wiped);
}

void CanvasOverlay::paint(QPainter& painter, const QRect& exposed) const
{
    for (const auto& item : items_) {
        if (!item.bounds.intersects(exposed))
            continue;
        if (item.kind == OverlayItem::Kind::Picture) {
            painter.drawImage(item.topLeft, item.image);
        } else if (item.kind == OverlayItem::Kind::Outline) {
            paintCircle(painter, item.centre, item.radius, item.rim, false, QColor());
        } else {
            paintFrame(painter, item.frame);
        }
    }
    if (path_) {
        painter.save();
        kinds::draw(painter, path_->path, exposed, nullptr);
        painter.restore();
        paintMarkers(painter, path_->markers);
    }
    for (const auto& item : selection_)
        if (item.bounds.intersects(exposed))
            paintFrame(painter, item.frame);
    for (std::size_t k = 0; k < handles_.size(); ++k)
        if (handleBounds(handles_[k]).intersects(exposed))
            paintHandle(painter, handles_[k], picked_ == k);
}

} // namespace burgolan
