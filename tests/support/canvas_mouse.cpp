#include "support/canvas_mouse.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace burgolan::test {

namespace {

void send(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(pos), widget->mapToGlobal(QPointF(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

void mousePress(QWidget* widget, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held)
{
    send(widget, QEvent::MouseButtonPress, pos, button, held | button);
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
