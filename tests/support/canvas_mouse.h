#pragma once
// Mouse events with an explicit set of held buttons, sent straight to a widget, so a test
// can press a second button during a drag or move with several buttons down.
#include <QPoint>
#include <Qt>

class QWidget;

namespace burgolan::test {

void mousePress(QWidget* widget, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held = {},
                Qt::KeyboardModifiers modifiers = {});
void mouseMove(QWidget* widget, QPoint pos, Qt::MouseButtons held);
void mouseRelease(QWidget* widget, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held = {});

} // namespace burgolan::test
