#pragma once
// The parts of the canvas that take over its mouse input by state: a pending text label,
// drawing mode, and the right-button rotation drag. The dispatch decides which one gets
// an event; these only say what happens once they have it.
namespace burgolan {

class LabelHandler {
public:
    virtual ~LabelHandler() = default;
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
    virtual void begin(double x, double y) = 0;
    virtual void track(double x) = 0;
    virtual void finish(double x, double y) = 0;
};

} // namespace burgolan
