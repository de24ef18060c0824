#pragma once
// The parts of the canvas that take over its mouse input by state: a pending text label,
// drawing mode, and the right-button rotation drag. The dispatch decides which one gets
// an event; these only say what happens once they have it, and what state they are in.
namespace burgolan {

class LabelHandler {
public:
    virtual ~LabelHandler() = default;
    // A label waits to be placed: it takes every move and press.
    virtual bool pending() const = 0;
    virtual void mouseMove(double x, double y) = 0;
    virtual void mouseDown(int button, double x, double y) = 0;
};

class DrawingHandler {
public:
    virtual ~DrawingHandler() = default;
    virtual void mouseDown(int button, double x, double y) = 0;
    virtual void mouseMove(int buttons, double x, double y) = 0;
    virtual void mouseUp(int button, double x, double y) = 0;
};

class RotationDragHandler {
public:
    virtual ~RotationDragHandler() = default;
    // A rotation is being applied: moves are dropped.
    virtual bool busy() const = 0;
    // A right drag is measuring an angle: it takes the moves.
    virtual bool dragging() const = 0;
    // Press and moves in canvas pixels (the angle is the drag's length on screen); the
    // release in town pixels.
    virtual void begin(double x, double y) = 0;
    virtual void track(double x) = 0;
    virtual void finish(double x, double y) = 0;
};

} // namespace burgolan
