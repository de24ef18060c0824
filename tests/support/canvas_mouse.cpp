/*
 * Builds each mouse event by hand and delivers it synchronously through sendEvent, so the widget
 * has handled it when the call returns.
 */
#include "support/canvas_mouse.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace burgolan::test {

namespace {

void send(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held,
          Qt::KeyboardModifiers modifiers = {})
{
    // The global position comes from the widget's current place, so it agrees with pos wherever
    // the window sits.
    QMouseEvent event(type, QPointF(pos), widget->mapToGlobal(QPointF(pos)), button, held, modifiers);
    QApplication::sendEvent(widget, &event);
}

} // namespace

void mousePress(QWidget* widget, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held,
                Qt::KeyboardModifiers modifiers)
{
    // A press counts its own button among those held; mouseRelease takes it out again.
    send(widget, QEvent::MouseButtonPress, pos, button, held | button, modifiers);
}

void mouseMove(QWidget* widget, QPoint pos, Qt::MouseButtons held)
{
    send(widget, QEvent::MouseMove, pos, Qt::NoButton, held);
}

void mouseRelease(QWidget* widget, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held)
{
    send(widget, QEvent::MouseButtonRelease, pos, button, held & ~Qt::MouseButtons(button));
}

} // namespace burgolan::test
