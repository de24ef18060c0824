#include "tools/path_draft.h"

#include <cmath>

namespace burgolan {

bool PathDraft::add(QPointF town, QPointF view, double zoom)
{
    if (!points_.empty() && points_.back() == town)
        return false;
    if (points_.empty())
        firstExact_ = view / zoom;
    points_.push_back(town);
    return true;
}

bool PathDraft::takeBack()
{
    if (points_.empty())
        return false;
    points_.pop_back();
    return true;
}

void PathDraft::clear()
{
    points_.clear();
}

bool PathDraft::closesAt(QPointF view, double zoom) const
{
    if (points_.size() < 3)
        return false;
    const QPointF off = view - firstExact_ * zoom;
    return std::hypot(off.x(), off.y()) <= kPathClosingDistance;
}

PathItem PathDraft::preview(const PathLook& look, std::optional<QPointF> pointer, bool closing) const
{
    PathItem item;
    item.points = points_;
    // A pointer on the last point would make a span of no length.
    if (pointer && !closing && (points_.empty() || points_.back() != *pointer))
        item.points.push_back(*pointer);
    item.smoothness = look.smoothness;
    item.style = look.style;
    item.closed = closing && points_.size() >= 3;
    return reshaped(std::move(item));
}

PathItem PathDraft::path(const PathLook& look, bool closed) const
{
    return preview(look, std::nullopt, closed);
}

} // namespace burgolan
