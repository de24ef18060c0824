#pragma once
// The canvas's overlay: a short list of screen-only drawings (the building preview, the brush
// outline, selection frames) painted over the town. Nothing on it is ever part of the town: it is not saved,
// printed or kept for undo. Every change reports the town rectangle the canvas must repaint.
#include <QColor>
#include <QImage>
#include <QRect>

#include <functional>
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

class CanvasOverlay {
public:
    // A keyed picture (magenta already transparent) with its top-left at `topLeft`.
    void showPicture(QPoint topLeft, const QImage& keyed);
    // A one-pixel circle in `rim`, drawn as brush dabs draw their rim.
    void showOutline(QPointF centre, double radius, const QColor& rim);
    // A dashed frame around town pixels `frame` (a selection), one screen pixel wide at any zoom.
    void showFrame(const QRect& frame);
    // Wipes every drawing; the town shows through again.
    void clear();

    const std::vector<OverlayItem>& items() const { return items_; }
    bool isEmpty() const { return items_.empty(); }
    // Paints the drawings that reach into `exposed` (town pixels; the painter maps them).
    void paint(QPainter& painter, const QRect& exposed) const;

    // Called with every town rectangle whose look changed.
    std::function<void(const QRect&)> onChanged;

private:
    void add(OverlayItem item);

    std::vector<OverlayItem> items_;
};

} // namespace burgolan
