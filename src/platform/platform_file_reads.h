#pragma once
// Reading a file at given offsets from several threads at once through one descriptor (POSIX
// pread), without moving a position the threads would share. Where the system has no such call,
// the callers read through the device on one thread.
#include <QtGlobal>

namespace burgolan {

// True where readAtOffset reads.
bool canReadAtOffsets();
// Reads up to `count` bytes at `offset` of the descriptor `fd` (QFileDevice::handle()); the
// bytes read, 0 at the end, -1 on an error or where it cannot read.
qint64 readAtOffset(int fd, void* into, qint64 count, qint64 offset);

} // namespace burgolan
