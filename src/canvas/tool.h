#pragma once
// What every tool on the town is: it is switched on and off, and takes the pointer's presses,
// moves and releases and the keys while it is the one in use. The router decides which tool
// gets an event (canvas/tool_router.h); the registry switches tools (canvas/tool_registry.h).
#include <QPointF>
#include <QString>
#include <Qt>

namespace burgolan {

struct ToolEvent {
    QPointF town;                           // the town point under the pointer
    QPointF view;                           // the canvas point (the town point itself at 1:1)
    Qt::MouseButton button = Qt::NoButton;  // the button pressed or released
    Qt::MouseButtons buttons;               // the buttons held (a move)
    Qt::KeyboardModifiers modifiers;
    int key = 0;                            // a key press: its Qt::Key
};

// A pointer event at canvas point `view`: the press or release of `button`, or a move with the
// buttons `held`. The router adds the town point.
inline ToolEvent pointerAt(QPointF view, Qt::MouseButton button, Qt::MouseButtons held = {},
                           Qt::KeyboardModifiers modifiers = {})
{
    ToolEvent event;
    event.view = view;
    event.button = button;
    event.buttons = held;
    event.modifiers = modifiers;
    return event;
}

// A press of the key `key` (a Qt::Key).
inline ToolEvent keyEvent(int key)
{
    ToolEvent event;
    event.key = key;
    return event;
}

class Tool {
public:
    virtual ~Tool() = default;

    // The tool becomes the one the pointer works with, or stops being it.
    virtual void activate() {}
    virtual void deactivate() {}

    virtual void press(const ToolEvent&) {}
    virtual void move(const ToolEvent&) {}
    virtual void release(const ToolEvent&) {}
    // The second press of a double-click; false leaves it to press() as any other press.
    virtual bool doubleClick(const ToolEvent&) { return false; }
    // True when the tool used the key.
    virtual bool keyPress(const ToolEvent&) { return false; }
    // The undo step this press starts, by name; empty for a press that paints nothing. The
    // router opens the step and closes it when the last button is released; the tool only
    // renames it (a stamp that becomes a scatter) or continues it after an undo in mid-drag.
    virtual QString stepName(const ToolEvent&) const { return {}; }
    // Another tool took a press in the middle of this one's drag: the drag ends here.
    virtual void interrupt() {}

    // A temporary tool (a label to place) takes every move and press while it waits.
    virtual bool waiting() const { return false; }
    // The tool is applying a change, and moves meanwhile are dropped.
    virtual bool busy() const { return false; }
    // The tool's own drag (a rotation drag) takes the moves.
    virtual bool dragging() const { return false; }
};

} // namespace burgolan
