#pragma once
// Receives the canvas's input events with the buttons as 1 left, 2 right, 4 middle (for a
// move, the mask of held buttons) and positions in canvas pixels.
namespace burgolan {

class CanvasInput {
public:
    virtual ~CanvasInput() = default;
    virtual void mouseDown(int button, double x, double y) = 0;
    virtual void mouseMove(int buttons, double x, double y) = 0;
    virtual void mouseUp(int button, double x, double y) = 0;
    virtual void keyPress(int code) = 0;
};

} // namespace burgolan
