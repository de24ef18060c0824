#pragma once
// The path the Path tool is drawing, before it goes into the town: the points clicked so far,
// what the overlay shows of it, and the path it becomes.
#include "tools/path_presets.h"
#include "town/items/path_item.h"

#include <QPointF>

#include <optional>
#include <vector>

namespace burgolan {

// A click this near the first point (screen pixels, at any zoom) closes the path.
inline constexpr double kPathClosingDistance = 6;

class PathDraft {
public:
    bool isEmpty() const { return points_.empty(); }
    const std::vector<QPointF>& points() const { return points_; }

    // A point at town point `town`, clicked at canvas point `view` at `zoom`; false (nothing
    // added) when it is the last point again, which would make a span of no length.
    bool add(QPointF town, QPointF view, double zoom);
    // Takes back the last point; false when there was none.
    bool takeBack();
    void clear();

    // Whether a click at canvas point `view` at `zoom` closes the path: it has three points or
    // more and the click lies within kPathClosingDistance of where the first point shows.
    bool closesAt(QPointF view, double zoom) const;
    // What the overlay shows: the points so far in `look`, with a rubber band to town point
    // `pointer` when there is one, or closed when `closing`.
    PathItem preview(const PathLook& look, std::optional<QPointF> pointer, bool closing) const;
    // The path the points make, shaped: open, or closed when `closed` and it has three points or more.
    PathItem path(const PathLook& look, bool closed) const;

private:
    std::vector<QPointF> points_;
    QPointF firstExact_; // the first click's town point before it was rounded to a pixel
};

} // namespace burgolan
