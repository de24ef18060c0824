#include "platform/platform_terminal.h"

// CMake's checks decide what this system offers (cmake/platform_checks.cmake); a portable build
// takes every fallback.
#if BURGOLAN_HAVE_ISATTY
#include <unistd.h>
#endif

namespace burgolan {

bool errorOutputIsTerminal()
{
#if BURGOLAN_HAVE_ISATTY
    return isatty(STDERR_FILENO) == 1;
#else
    return false; // a script's log then holds only what went wrong, as it does on a terminal
#endif
}

} // namespace burgolan
