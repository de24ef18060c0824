#pragma once
// Routes the canvas's input by state, not by a stored mode. A move is dropped while a
// rotation is applied; otherwise a pending label takes it, then drawing mode, then a
// rotation drag, and otherwise building mode. Presses and releases test fewer conditions.
// Input arrives in canvas pixels; the tools get the town pixel under the pointer, except the
// rotation drag, whose angle is measured in canvas pixels of drag.
#include "canvas/canvas_input.h"

#include <QPointF>

class QAction;

namespace burgolan {

class BuildingTool;
class DrawingHandler;
class LabelHandler;
class RotationDragHandler;
class TownCanvas;

class CanvasDispatch : public CanvasInput {
public:
    // Drawing mode is on while `drawingMode` carries its check mark; `canvas` gives the zoom.
    CanvasDispatch(BuildingTool& building, const QAction& drawingMode, const TownCanvas& canvas);

    void setLabelHandler(LabelHandler* handler) { label_ = handler; }
    void setDrawingHandler(DrawingHandler* handler) { drawing_ = handler; }
    void setRotationHandler(RotationDragHandler* handler) { rotation_ = handler; }

    void mouseDown(int button, double x, double y) override;
    void mouseMove(int buttons, double x, double y) override;
    void mouseUp(int button, double x, double y) override;
    void keyPress(int code) override;

private:
    bool drawingMode() const;
    bool labelPending() const;
    // The town point for canvas point (x, y).
    QPointF town(double x, double y) const;

    BuildingTool& building_;
    const QAction& drawingMode_;
    const TownCanvas& canvas_;
    LabelHandler* label_ = nullptr;
    DrawingHandler* drawing_ = nullptr;
    RotationDragHandler* rotation_ = nullptr;
};

} // namespace burgolan
