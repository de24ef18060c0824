/*
 * An application-wide event filter that lasts as long as its object. It compares the top-level
 * window of each input event's widget with the one kept at construction, and a true result stops
 * delivery.
 */
#include "platform/input_block.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace burgolan {

namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

} // namespace

// Any widget of the window will do, since its top-level window is what is kept. With null,
// shortcuts alone are eaten.
InputBlock::InputBlock(QWidget* window)
    : window_(window ? window->window() : nullptr)
{
    QCoreApplication::instance()->installEventFilter(this);
}

InputBlock::~InputBlock()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool InputBlock::eventFilter(QObject* watched, QEvent* event)
{
    // Menu and key shortcuts go to their actions, which belong to no window of their own.
    if (event->type() == QEvent::Shortcut)
        return true;
    // The guarded pointer turns null when the window is deleted during the work; input then passes
    // again.
    if (!window_ || !isUserInput(event->type()))
        return false;
    // Native input reaches a QWindow first, which is no widget and passes here; the event it hands
    // on to the widget is the one stopped.
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget && widget->window() == window_;
}

} // namespace burgolan
