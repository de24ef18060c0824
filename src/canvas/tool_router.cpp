#include "canvas/tool_router.h"

#include "canvas/town_canvas.h"

namespace burgolan {

ToolRouter::ToolRouter(const TownCanvas& canvas) : canvas_(canvas) {}

void ToolRouter::setActive(Tool* tool, Tool* rightButton)
{
    active_ = tool;
    rightButton_ = rightButton;
}

void ToolRouter::addTownPoint(ToolEvent& event) const
{
    // At 1:1 the point goes on as it came, so every tool behaves exactly as without zoom.
    event.town = canvas_.zoom() == 1.0 ? event.view : QPointF(canvas_.townPixelAt(event.view));
}

bool ToolRouter::temporaryWaits() const
{
    return temporary_ && temporary_->waiting();
}

Tool* ToolRouter::buttonTool(Qt::MouseButton button) const
{
    if (button == Qt::RightButton && rightButton_)
        return rightButton_;
    return active_;
}

void ToolRouter::press(ToolEvent event)
{
    addTownPoint(event);
    if (temporaryWaits()) {
        temporary_->press(event);
        // Placing or dropping a label also ends a drag.
        if (active_)
            active_->interrupt();
        return;
    }
    if (Tool* tool = buttonTool(event.button))
        tool->press(event);
}

void ToolRouter::move(ToolEvent event)
{
    addTownPoint(event);
    if (busyGuard_ && busyGuard_->busy())
        return;
    if (temporaryWaits()) {
        temporary_->move(event);
        return;
    }
    if (rightButton_ && rightButton_->dragging()) {
        rightButton_->move(event);
        return;
    }
    if (active_)
        active_->move(event);
}

void ToolRouter::release(ToolEvent event)
{
    addTownPoint(event);
    if (Tool* tool = buttonTool(event.button))
        tool->release(event);
}

void ToolRouter::keyPress(ToolEvent event)
{
    if (active_ && active_->keyPress(event))
        return;
    if (keyFallback_ && keyFallback_ != active_)
        keyFallback_->keyPress(event);
}

} // namespace burgolan
