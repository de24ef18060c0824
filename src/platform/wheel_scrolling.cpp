#include "platform/wheel_scrolling.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

namespace burgolan {

bool scrollByWheel(QScrollBar& bar, const QWheelEvent& event)
{
    // A wheel that turns sideways (or a Shift that the system already turned sideways) counts too.
    const QPoint delta = event.angleDelta();
    const int turn = delta.y() != 0 ? delta.y() : delta.x();
    if (turn == 0)
        return false;
    // 120 is one notch; finer wheels send parts of it.
    const int pixels = turn * QApplication::wheelScrollLines() * bar.singleStep() / 120;
    bar.setValue(bar.value() - pixels);
    return true;
}

} // namespace burgolan
