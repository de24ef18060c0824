#include "platform/platform_writeback.h"

// CMake's checks decide what this system offers (cmake/platform_checks.cmake); a portable build
// takes every fallback.
#if BURGOLAN_HAVE_SYNC_FILE_RANGE
#include <fcntl.h>
#endif
#if BURGOLAN_HAVE_FDATASYNC
#include <unistd.h>
#endif

namespace burgolan {

#if BURGOLAN_HAVE_SYNC_FILE_RANGE

void startWritingBack(QFileDevice& file, qint64 from, qint64 length)
{
    const int fd = file.handle();
    // SYNC_FILE_RANGE_WRITE starts the writing and does not wait for the disk. A failure is
    // harmless: the final flush writes whatever is left.
    if (fd >= 0 && length > 0)
        ::sync_file_range(fd, from, length, SYNC_FILE_RANGE_WRITE);
}

bool canStartWritingBack()
{
    return true;
}

#else

void startWritingBack(QFileDevice&, qint64, qint64) {}

bool canStartWritingBack()
{
    return false;
}

#endif

#if BURGOLAN_HAVE_FDATASYNC

bool flushToDisk(QFileDevice& file)
{
    if (!file.flush())
        return false;
    const int fd = file.handle();
    return fd >= 0 && ::fdatasync(fd) == 0;
}

bool flushWaitsForTheDisk()
{
    return true;
}

#else

bool flushToDisk(QFileDevice& file)
{
    return file.flush();
}

bool flushWaitsForTheDisk()
{
    return false;
}

#endif

} // namespace burgolan
