#pragma once
// The canvas's overlay: a short list of screen-only drawings (the building preview, the brush
// outline, a rubber band) painted over the town, the frames of the selected items over them, and
// the handles of the points being edited on top.
// The tools wipe their drawings at every move; the selection frames stay until the selection
// changes, whatever tool is in use, and the path being drawn stays until its tool wipes it. Nothing on the overlay is ever part of the town: it is not
// saved, printed or kept for undo. Every change reports the town rectangle the canvas must repaint.
#include "town/items/path_item.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class QPainter;

namespace burgolan {

struct OverlayItem {
    enum class Kind { Picture, Outline, Frame };
    Kind kind = Kind::Picture;
    QImage image;       // Picture: the keyed picture (shared, not copied)
    QPoint topLeft;     // Picture
    QPointF centre;     // Outline
    double radius = 0;  // Outline
    QColor rim;         // Outline
    QRect frame;        // Frame: town pixels inside a dashed line
    QRect bounds;
};

// Half the side of a path point's marker in screen pixels (the first point's is larger), and how
// far a marker reaches around its point in town pixels at `zoom`.
inline constexpr double kPathMarkerHalf = 3;
inline constexpr double kFirstPathMarkerHalf = 5;
inline double pathMarkerReach(double zoom) { return (kFirstPathMarkerHalf + 2) / zoom; }

// A path as it is being drawn: drawn as it will be in the town, with a marker (a few screen
// pixels, whatever the zoom) at each point placed so far.
struct PathPreview {
    PathItem path;
    std::vector<QPointF> markers;
    double markerReach = 0; // town pixels a marker reaches around its point
};

class CanvasOverlay {
public:
    // A keyed picture (magenta already transparent) with its top-left at `topLeft`.
    void showPicture(QPoint topLeft, const QImage& keyed);
    // A one-pixel circle in `rim`, drawn as brush dabs draw their rim.
    void showOutline(QPointF centre, double radius, const QColor& rim);
    // A dashed frame around town pixels `frame` (a selection), one screen pixel wide at any zoom.
    void showFrame(const QRect& frame);
    // Wipes every drawing but the selection frames; the town shows through again.
    void clear();
    // Dashed frames around town pixels `frames` (the selected items), in place of the last ones.
    void showSelection(const std::vector<QRect>& frames);
    // Square handles kHandleSide screen pixels wide at every zoom on town points `points` (the
    // points of the paths being edited), the one at `picked` highlighted, in place of the last
    // ones. Like the selection frames, clear() leaves them.
    void showHandles(std::vector<QPointF> points, std::optional<std::size_t> picked);
    // Screen pixels per town pixel: the handles' size on the town follows it.
    void setScale(double scale);
    static constexpr int kHandleSide = 7;

    // The path being drawn, in place of the last one: only what changed between them is
    // repainted (a pointer's move changes the last spans). clear() leaves it; clearPath() wipes it.
    void showPath(PathPreview preview);
    void clearPath();
    const std::optional<PathPreview>& path() const { return path_; }

    const std::vector<OverlayItem>& items() const { return items_; }
    // The selection frames, kept apart from the tools' drawings.
    const std::vector<OverlayItem>& selection() const { return selection_; }
    const std::vector<QPointF>& handles() const { return handles_; }
    std::optional<std::size_t> pickedHandle() const { return picked_; }
    bool isEmpty() const { return items_.empty(); }
    // Paints the drawings that reach into `exposed` (town pixels; the painter maps them).
    void paint(QPainter& painter, const QRect& exposed) const;

    // Called with every town rectangle whose look changed.
    std::function<void(const QRect&)> onChanged;

private:
    void add(OverlayItem item);
    // The town pixels handle `at` covers at the present scale.
    QRect handleBounds(QPointF at) const;

    std::vector<OverlayItem> items_;
    std::vector<OverlayItem> selection_;
    std::vector<QPointF> handles_;
    std::optional<std::size_t> picked_;
    double scale_ = 1;
    std::optional<PathPreview> path_;
};

} // namespace burgolan
