#pragma once
// The town canvas: shows the document's town with the overlay over it at a zoom and hands mouse
// and key input to the tool router. The widget is as large as the zoomed town; the view around it
// moves it. Repaints only the rectangles the overlay and the document report.
#include "canvas/canvas_overlay.h"
#include "core/grid/grid_paint.h"
#include "core/grid/grid_snap.h"

#include <QWidget>

#include <optional>

namespace burgolan {

class CanvasInput;
class DocumentPyramid;
class TownDocument;

// Canvas pointer values: 1 arrow, 2 crosshair, 3 I-beam, 4 the selection tool's, 5 the Path
// tool's, 6 the Eraser's, 99 the invisible custom pointer.
enum PointerValue { kArrow = 1, kCrosshair = 2, kIBeam = 3, kSelectPointer = 4, kPathPointer = 5, kEraserPointer = 6, kCustomPointer = 99 };

class TownCanvas : public QWidget {
    Q_OBJECT
public:
    explicit TownCanvas(QWidget* parent = nullptr);

    // The previews drawn over the town, on screen only.
    CanvasOverlay& overlay() { return overlay_; }
    const CanvasOverlay& overlay() const { return overlay_; }
    // Shows `document`'s town from now on: repaints what it announces and takes its size.
    void showDocument(TownDocument& document);
    // The town shown; empty before a document is shown.
    const QImage& image() const;

    // View pixels per town pixel; 1 until changed, and again after every new picture.
    double zoom() const { return zoom_; }
    // Shows the town at `zoom` and takes the zoomed size; the overlay is wiped.
    void setZoom(double zoom);
    // The town pixel under canvas point `at` (rounded down).
    QPoint townPixelAt(QPointF at) const;

    // The grid shown over the town, on screen only; none when empty.
    const std::optional<GridLook>& grid() const { return grid_; }
    void setGrid(const std::optional<GridLook>& grid);
    // What placed points snap to: set while View > Snap to Grid is on and the grid shows.
    const std::optional<GridSnap>& snap() const { return snap_; }
    void setSnap(const std::optional<GridSnap>& snap) { snap_ = snap; }

    void setInput(CanvasInput* input) { input_ = input; }
    void setMousePointer(int value);
    int mousePointer() const { return pointer_; }

signals:
    void zoomChanged(double zoom);
    // The pointer moved over the town to town pixel `pixel`, or left it.
    void pointerMoved(QPoint pixel);
    void pointerLeft();

protected:
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Repaints the canvas pixels that show town rectangle `town`.
    void updateTown(const QRect& town);

    CanvasOverlay overlay_;
    TownDocument* document_ = nullptr;
    DocumentPyramid* pyramid_ = nullptr;
    double zoom_ = 1.0;
    std::optional<GridLook> grid_;
    std::optional<GridSnap> snap_;
    CanvasInput* input_ = nullptr;
    int pointer_ = kCrosshair;
};

} // namespace burgolan
