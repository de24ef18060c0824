#pragma once
// Routes the canvas's input by state, not by a stored mode. A move is dropped while a
// rotation is applied; otherwise a pending label takes it, then drawing mode, then a
// rotation drag, and otherwise building mode. Presses and releases test fewer conditions.
#include "canvas/canvas_input.h"

class QAction;

namespace burgolan {

class BuildingTool;
class DrawingHandler;
class LabelHandler;
class RotationDragHandler;

class CanvasDispatch : public CanvasInput {
public:
    // Drawing mode is on while `drawingMode` carries its check mark.
    CanvasDispatch(BuildingTool& building, const QAction& drawingMode);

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

    BuildingTool& building_;
    const QAction& drawingMode_;
    LabelHandler* label_ = nullptr;
    DrawingHandler* drawing_ = nullptr;
    RotationDragHandler* rotation_ = nullptr;
};

} // namespace burgolan
