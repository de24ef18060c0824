#pragma once
// pic_brushsize: a small picture box that shows the brush radius as a black disc. It keeps
// its own persistent image, drawn through the same surface operations as the canvas.
#include "platform/picture_surface.h"

#include <QWidget>

namespace burgolan {

class BrushPreview : public QWidget {
    Q_OBJECT
public:
    explicit BrushPreview(QWidget* parent = nullptr);

    PictureSurface& surface() { return surface_; }
    const PictureSurface& surface() const { return surface_; }

    // Clears the box and draws a solid black disc of `radius` at its centre point (27, 27).
    void showRadius(int radius);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PictureSurface surface_;
};

} // namespace burgolan
