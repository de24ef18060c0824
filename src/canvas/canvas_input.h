#pragma once
// Receives the canvas's input: events with the canvas point, the buttons and the modifiers
// filled in; the receiver adds the town point.
#include "canvas/tool.h"

namespace burgolan {

class CanvasInput {
public:
    virtual ~CanvasInput() = default;
    virtual void press(ToolEvent event) = 0;
    virtual void move(ToolEvent event) = 0;
    virtual void release(ToolEvent event) = 0;
    // Whether a tool took the key.
    virtual bool keyPress(ToolEvent event) = 0;
    // The second press of a double-click.
    virtual void doubleClick(ToolEvent event) = 0;
};

} // namespace burgolan
