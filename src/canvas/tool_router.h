#pragma once
// Routes the canvas's input to tools by their state, in one place:
//  - a move is dropped while the busy guard is busy (a rotation being applied); otherwise a
//    waiting temporary tool (a label to place) takes it, then the active tool's right-button
//    tool while it drags, and otherwise the active tool;
//  - a press goes to a waiting temporary tool (the first added, when two wait), and the
//    active tool's drag is interrupted;
//    otherwise a right press goes to the right-button tool where the active tool has one, and
//    every other press to the active tool;
//  - a release goes as a press would, without the temporary tool;
//  - a key goes to a waiting temporary tool, then to the active tool, and to the key fallback
//    when they leave it.
// The router owns the undo steps of the pointer: a press opens the step the tool taking it names
// (the first press of a drag also ends whatever step an earlier one left open), and the release
// of the last held button closes it. Switching tools closes it too.
// The router knows tools only by the Tool interface. It adds the town point under the canvas
// point to every event; at 1:1 that is the canvas point itself.
#include "canvas/canvas_input.h"

#include <vector>

namespace burgolan {

class TownCanvas;
class TownDocument;

class ToolRouter : public CanvasInput {
public:
    // `canvas` gives the zoom the town points are found at; `document` keeps the undo steps.
    ToolRouter(const TownCanvas& canvas, TownDocument& document);

    // The tool the pointer works with, and the tool a right drag works with while it is
    // active (none: the active tool takes the right button too).
    void setActive(Tool* tool, Tool* rightButton = nullptr);
    Tool* active() const { return active_; }
    // A temporary tool (a label to place) that takes the input while it waits.
    void addTemporary(Tool* tool) { temporaries_.push_back(tool); }
    void setBusyGuard(const Tool* guard) { busyGuard_ = guard; }
    void setKeyFallback(Tool* tool) { keyFallback_ = tool; }

    void press(ToolEvent event) override;
    void move(ToolEvent event) override;
    void release(ToolEvent event) override;
    bool keyPress(ToolEvent event) override;
    void doubleClick(ToolEvent event) override;

private:
    void addTownPoint(ToolEvent& event) const;
    // The temporary tool that waits, if one does.
    Tool* waitingTemporary() const;
    // The tool a press or release of `button` goes to.
    Tool* buttonTool(Qt::MouseButton button) const;

    // Opens the step `tool` names for this press.
    void openStep(const Tool& tool, const ToolEvent& event);
    void buttonUp(Qt::MouseButton button);

    const TownCanvas& canvas_;
    TownDocument& document_;
    Qt::MouseButtons held_; // pressed on the canvas and not yet released
    Tool* active_ = nullptr;
    Tool* rightButton_ = nullptr;
    std::vector<Tool*> temporaries_;
    const Tool* busyGuard_ = nullptr;
    Tool* keyFallback_ = nullptr;
};

} // namespace burgolan
