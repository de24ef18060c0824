/*
 * Hands each canvas event to the label, drawing, rotation or building side, chosen afresh from
 * their present state. The mouse functions first work out the town point, then test the conditions
 * in a fixed order, so moving a test changes who gets the event. The three handlers are borrowed
 * pointers that are null until set, and each is checked before use.
 */
#include "canvas/canvas_dispatch.h"

#include "canvas/canvas_handlers.h"
#include "canvas/town_canvas.h"
#include "tools/building_tool.h"

#include <QAction>

namespace burgolan {

CanvasDispatch::CanvasDispatch(BuildingTool& building, const QAction& drawingMode, const TownCanvas& canvas)
    : building_(building)
    , drawingMode_(drawingMode)
    , canvas_(canvas)
{
}

QPointF CanvasDispatch::town(double x, double y) const
{
    // At 1:1 the point goes on as it came, so every tool behaves exactly as without zoom.
    if (canvas_.zoom() == 1.0)
        return {x, y};
    return canvas_.townPixelAt(QPointF(x, y));
}

bool CanvasDispatch::drawingMode() const
{
    return drawingMode_.isChecked();
}

bool CanvasDispatch::labelPending() const
{
    return label_ && label_->pending();
}

void CanvasDispatch::mouseDown(int button, double canvasX, double canvasY)
{
    const QPointF at = town(canvasX, canvasY);
    const double x = at.x();
    const double y = at.y();
    if (labelPending()) {
        label_->mouseDown(button, x, y);
        // Placing or dropping a label also ends a left drag.
        building_.endPlacing();
        return;
    }
    // Drawing mode takes the press even when no handler is set; it does not fall through to the
    // building.
    if (drawingMode()) {
        if (drawing_)
            drawing_->mouseDown(button, x, y);
        return;
    }
    if (button == 1)
        building_.stampBuilding(x, y);
    // The start is in canvas pixels because track measures there too: at zoom 2, a drag of 40
    // screen pixels counts as 40, not 20.
    if (button == 2 && rotation_)
        rotation_->begin(canvasX, canvasY);
}

void CanvasDispatch::mouseMove(int buttons, double canvasX, double canvasY)
{
    const QPointF at = town(canvasX, canvasY);
    const double x = at.x();
    const double y = at.y();
    // Tested before the label and drawing mode, so while a rotation is applied they get no moves
    // either.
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
        rotation_->track(canvasX);
        return;
    }
    building_.move(x, y);
}

void CanvasDispatch::mouseUp(int button, double canvasX, double canvasY)
{
    const QPointF at = town(canvasX, canvasY);
    const double x = at.x();
    const double y = at.y();
    if (drawingMode()) {
        if (drawing_)
            drawing_->mouseUp(button, x, y);
        return;
    }
    // A pending label is not tested here, so outside drawing mode a left release ends the drag
    // even while a label waits.
    if (button == 1)
        building_.endPlacing();
    // The release passes the town point, because the preview is redrawn there.
    if (button == 2 && rotation_)
        rotation_->finish(x, y);
}

void CanvasDispatch::keyPress(int code)
{
    // Neither drawing mode nor a pending label is tested, so the space bar picks a building in
    // those states too.
    if (code == 32)
        building_.pickRandomBuilding();
}

} // namespace burgolan
