#pragma once
// The town canvas: shows the persistent town image with its overlay and hands mouse and
// key input to the dispatch. Repaints only the rectangles the surface reports.
#include "platform/picture_surface.h"

#include <QWidget>

namespace burgolan {

class CanvasInput;
class TownDocument;

// Canvas pointer values: 1 arrow, 2 crosshair, 3 I-beam, 99 the invisible custom pointer.
enum PointerValue { kArrow = 1, kCrosshair = 2, kIBeam = 3, kCustomPointer = 99 };

class TownCanvas : public QWidget {
    Q_OBJECT
public:
    explicit TownCanvas(QWidget* parent = nullptr);

    PictureSurface& surface() { return surface_; }
    const PictureSurface& surface() const { return surface_; }
    // Gives a canvas without a document a new persistent image and takes its size.
    void setTownImage(QImage image);
    // Shows `document`'s town from now on: repaints what it announces and takes its size.
    void showDocument(TownDocument& document);

    void setInput(CanvasInput* input) { input_ = input; }
    void setMousePointer(int value);
    int mousePointer() const { return pointer_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    PictureSurface surface_;
    CanvasInput* input_ = nullptr;
    int pointer_ = kCrosshair;
};

} // namespace burgolan
