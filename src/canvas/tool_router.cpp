#include "canvas/tool_router.h"

#include "canvas/town_canvas.h"
#include "town/town_document.h"

namespace burgolan {

ToolRouter::ToolRouter(const TownCanvas& canvas, TownDocument& document)
    : canvas_(canvas)
    , document_(document)
{
}

void ToolRouter::setActive(Tool* tool, Tool* rightButton)
{
    active_ = tool;
    rightButton_ = rightButton;
    // A drag does not go on with another tool: its step is complete.
    held_ = {};
    document_.endEdit();
}

void ToolRouter::openStep(const Tool& tool, const ToolEvent& event)
{
    if (!held_)
        document_.endEdit();
    held_ |= event.button;
    const QString name = tool.stepName(event);
    if (!name.isEmpty() && !document_.editOpen())
        document_.beginEdit(name);
}

void ToolRouter::buttonUp(Qt::MouseButton button)
{
    held_ &= ~button;
    if (!held_)
        document_.endEdit();
}

void ToolRouter::addTownPoint(ToolEvent& event) const
{
    // At 1:1 the point goes on as it came, so every tool behaves exactly as without zoom.
    event.town = canvas_.zoom() == 1.0 ? event.view : QPointF(canvas_.townPixelAt(event.view));
}

Tool* ToolRouter::waitingTemporary() const
{
    for (Tool* tool : temporaries_)
        if (tool->waiting())
            return tool;
    return nullptr;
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
    if (Tool* temporary = waitingTemporary()) {
        openStep(*temporary, event);
        temporary->press(event);
        // Placing or dropping a label also ends a drag.
        if (active_)
            active_->interrupt();
        return;
    }
    Tool* tool = buttonTool(event.button);
    if (!tool)
        return;
    openStep(*tool, event);
    tool->press(event);
}

void ToolRouter::move(ToolEvent event)
{
    addTownPoint(event);
    if (busyGuard_ && busyGuard_->busy())
        return;
    if (Tool* temporary = waitingTemporary()) {
        temporary->move(event);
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
    buttonUp(event.button);
}

void ToolRouter::doubleClick(ToolEvent event)
{
    ToolEvent atTown = event;
    addTownPoint(atTown);
    if (!waitingTemporary() && event.button == Qt::LeftButton && active_ && active_->doubleClick(atTown))
        return;
    press(event);
}

bool ToolRouter::keyPress(ToolEvent event)
{
    if (Tool* temporary = waitingTemporary(); temporary && temporary->keyPress(event))
        return true;
    if (active_ && active_->keyPress(event))
        return true;
    return keyFallback_ && keyFallback_ != active_ && keyFallback_->keyPress(event);
}

} // namespace burgolan
