#pragma once
// Getting written bytes onto the disk: starting the disk early on bytes already written, and
// waiting until everything written is there. Fast paths where the system has them (Linux's
// sync_file_range, POSIX fdatasync); elsewhere Qt's own flush.
#include <QFileDevice>

namespace burgolan {

// Asks the system to start writing [from, from + length) of `file` to disk without waiting for
// it. Only a hint: where the system has no such call it does nothing, and the final flush
// writes everything. The file's own buffer must have been flushed first.
void startWritingBack(QFileDevice& file, qint64 from, qint64 length);
// True where startWritingBack reaches the system.
bool canStartWritingBack();

// Flushes `file`'s buffer and waits until its data is on disk (fdatasync); where the system has
// no such call, Qt's flush hands it to the system, which writes it when it will. False on an
// error, with the system's reason in `file`'s errorString() or errno.
bool flushToDisk(QFileDevice& file);
// True where flushToDisk waits for the disk.
bool flushWaitsForTheDisk();

} // namespace burgolan
