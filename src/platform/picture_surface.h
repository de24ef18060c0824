#pragma once
// A picture box's two drawing targets: the persistent image, which is what gets saved,
// printed and previewed, and a short list of screen-only overlay drawings painted over it.
// Every operation reports the rectangle it touched so the widget repaints only that.
// Bound to a town document, the persistent image is the document's town and every persistent
// drawing goes through the document, which keeps it undoable.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>

#include <functional>
#include <vector>

class QPainter;

namespace burgolan {

class TownDocument;

struct OverlayItem {
    enum class Kind { Image, Circle };
    Kind kind = Kind::Image;
    QImage image;       // Image: the keyed picture (shared, not copied)
    QPoint topLeft;     // Image
    QPointF centre;     // Circle
    double radius = 0;  // Circle
    QColor rim;         // Circle
    bool filled = false;
    QColor fill;
    QRect bounds;
};

class PictureSurface {
public:
    PictureSurface();

    // Persistent drawing when true; overlay drawing when false.
    bool AutoRedraw = true;
    QColor BackColor = Qt::white;
    QColor ForeColor = Qt::black;
    QColor FillColor = Qt::white;
    int FillStyle = 1; // 0 solid, 1 transparent
    QFont Font;
    // Labels' outline: HaloWidth pixels (0, none, to 4) of HaloColor around every glyph.
    int HaloWidth = 0;
    QColor HaloColor = Qt::white;
    double CurrentX = 0;
    double CurrentY = 0;

    const QImage& image() const;
    // A new persistent image of the surface's own; the surface takes its size.
    void setImage(QImage image);
    // From now on the persistent image is the document's town.
    void bindDocument(TownDocument* document);
    QSize size() const { return image().size(); }

    // Overlay drawing: wipes the overlay. Persistent drawing: clears the image to BackColor.
    void Cls();
    // Repaints from the persistent image, which removes every overlay drawing.
    void Refresh();
    // Rim in `rim` (ForeColor when not given), filled with FillColor when FillStyle is 0.
    void Circle(double x, double y, double radius);
    void Circle(double x, double y, double radius, const QColor& rim);
    // Persistent circles of one radius at every centre, drawn as Circle draws each, as one
    // change of the image (one rectangle kept for undo, one repaint).
    void Circles(const std::vector<QPointF>& centres, double radius);
    // Text with its top-left at (CurrentX, CurrentY), in Font and ForeColor with its halo, no
    // background, sized as on screen; always into the persistent image.
    void Print(const QString& text);
    // Draws a keyed picture (magenta already transparent) with its top-left at `topLeft`.
    void drawImage(QPoint topLeft, const QImage& keyed);

    const std::vector<OverlayItem>& overlay() const { return overlay_; }
    // Paints the persistent image and the overlay inside `exposed`.
    void paint(QPainter& painter, const QRect& exposed) const;
    // Paints only the overlay drawings that reach into `exposed`.
    void paintOverlay(QPainter& painter, const QRect& exposed) const;

    // Called with every rectangle that changed on screen.
    std::function<void(const QRect&)> onChanged;

private:
    void changed(const QRect& rect);
    // Draws into the persistent image inside `area` and reports it.
    void paintPersistent(const QRect& area, const std::function<void(QPainter&)>& draw);
    void addOverlay(OverlayItem item);

    QImage image_;
    TownDocument* document_ = nullptr;
    std::vector<OverlayItem> overlay_;
};

} // namespace burgolan
