#pragma once
#include <QApplication>

namespace burgolan {

// Shows the hourglass while a file or list is read or written; the normal pointer comes
// back however the command ends. Work that lets the user answer meanwhile (a Cancel button)
// shows Qt::BusyCursor, the pointer with the hourglass.
class WaitPointer {
public:
    explicit WaitPointer(Qt::CursorShape shape = Qt::WaitCursor) { QApplication::setOverrideCursor(shape); }
    ~WaitPointer() { restore(); }
    void restore()
    {
        if (active_) {
            QApplication::restoreOverrideCursor();
            active_ = false;
        }
    }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;

private:
    bool active_ = true;
};

} // namespace burgolan
