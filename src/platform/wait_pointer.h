#pragma once
#include <QApplication>

namespace burgolan {

// Shows the hourglass while a file or list is read or written; the normal pointer comes
// back however the command ends.
class WaitPointer {
public:
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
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
