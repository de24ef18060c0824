#include "canvas/canvas_dispatch.h"

#include "app/main_window.h"
#include "canvas/building_mode.h"
#include "canvas/canvas_handlers.h"

#include <QAction>

namespace burgolan {

CanvasDispatch::CanvasDispatch(MainWindow& window)
    : window_(window)
{
}

bool CanvasDispatch::drawingMode() const
{
    return window_.menus().mDrawing->isChecked();
}

void CanvasDispatch::mouseDown(int button, double x, double y)
{
    ProgramState& state = window_.state();
    if (!state.pending_text.isEmpty()) {
        if (label_)
            label_->mouseDown(button, x, y);
        return;
    }
    if (drawingMode()) {
        if (drawing_)
            drawing_->mouseDown(button, x, y);
        return;
    }
    if (button == 1)
        stampBuilding(window_, x, y);
    if (button == 2 && rotation_)
        rotation_->begin(x, y);
}

void CanvasDispatch::mouseMove(int buttons, double x, double y)
{
    ProgramState& state = window_.state();
    if (state.rotate_busy)
        return;
    if (!state.pending_text.isEmpty()) {
        if (label_)
            label_->mouseMove(x, y);
        return;
    }
    if (drawingMode()) {
        if (drawing_)
            drawing_->mouseMove(buttons, x, y);
        return;
    }
    if (state.rotate_dragging) {
        if (rotation_)
            rotation_->track(x);
        return;
    }
    buildingModeMove(window_, x, y);
}

void CanvasDispatch::mouseUp(int button, double x, double y)
{
    if (drawingMode()) {
        if (drawing_)
            drawing_->mouseUp(button, x, y);
        return;
    }
    if (button == 1)
        window_.state().placing = false;
    if (button == 2 && rotation_)
        rotation_->finish(x, y);
}

void CanvasDispatch::keyPress(int code)
{
    if (code == 32)
        pickRandomBuilding(window_);
}

} // namespace burgolan
