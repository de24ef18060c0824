#include "platform/platform_file_reads.h"

// CMake's checks decide what this system offers (cmake/platform_checks.cmake); a portable build
// takes every fallback.
#if BURGOLAN_HAVE_PREAD
#include <cerrno>
#include <unistd.h>
#endif

namespace burgolan {

#if BURGOLAN_HAVE_PREAD

bool canReadAtOffsets()
{
    return true;
}

qint64 readAtOffset(int fd, void* into, qint64 count, qint64 offset)
{
    for (;;) {
        const ssize_t got = ::pread(fd, into, std::size_t(count), offset);
        if (got < 0 && errno == EINTR)
            continue;
        return got;
    }
}

#else

bool canReadAtOffsets()
{
    return false;
}

qint64 readAtOffset(int, void*, qint64, qint64)
{
    return -1;
}

#endif

} // namespace burgolan
