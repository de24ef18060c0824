#include "canvas/canvas_dispatch.h"

#include "canvas/canvas_handlers.h"
#include "tools/building_tool.h"

#include <QAction>

namespace burgolan {

CanvasDispatch::CanvasDispatch(BuildingTool& building, const QAction& drawingMode)
    : building_(building)
    , drawingMode_(drawingMode)
{
}

bool CanvasDispatch::drawingMode() const
{
    return drawingMode_.isChecked();
}

bool CanvasDispatch::labelPending() const
{
    return label_ && label_->pending();
}

void CanvasDispatch::mouseDown(int button, double x, double y)
{
    if (labelPending()) {
        label_->mouseDown(button, x, y);
        // Placing or dropping a label also ends a left drag.
        building_.endPlacing();
        return;
    }
    if (drawingMode()) {
        if (drawing_)
            drawing_->mouseDown(button, x, y);
        return;
    }
    if (button == 1)
        building_.stampBuilding(x, y);
    if (button == 2 && rotation_)
        rotation_->begin(x, y);
}

void CanvasDispatch::mouseMove(int buttons, double x, double y)
{
    if (rotation_ && rotation_->busy())
        return;
    if (labelPending()) {
        label_->mouseMove(x, y);
        return;
    }
    if (drawingMode()) {
        if (drawing_)
            drawing_->mouseMove(buttons, x, y);
        return;
    }
    if (rotation_ && rotation_->dragging()) {
        rotation_->track(x);
        return;
    }
    building_.move(x, y);
}

void CanvasDispatch::mouseUp(int button, double x, double y)
{
    if (drawingMode()) {
        if (drawing_)
            drawing_->mouseUp(button, x, y);
        return;
    }
    if (button == 1)
        building_.endPlacing();
    if (button == 2 && rotation_)
        rotation_->finish(x, y);
}

void CanvasDispatch::keyPress(int code)
{
    if (code == 32)
        building_.pickRandomBuilding();
}

} // namespace burgolan
