#include "platform/platform_links.h"

#include <QFile>

// CMake's checks decide what this system offers (cmake/platform_checks.cmake); a portable build
// takes every fallback.
#if BURGOLAN_HAVE_POSIX_LINK
#include <unistd.h>
#else
#include <filesystem>
#include <system_error>
#endif

namespace burgolan {

#if BURGOLAN_HAVE_POSIX_LINK

// Only the link: a copy of a multi-gigabyte town would hold the window up, and without either
// the file is looked for under its own name.
bool keepSameContents(const QString& from, const QString& to)
{
    return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

#else

// QFile::link makes a symbolic link (or a shortcut), which follows whatever is saved over the
// name later; a hard link or a copy keeps the contents themselves.
bool keepSameContents(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::create_hard_link(std::filesystem::path(from.toStdU16String()),
                                      std::filesystem::path(to.toStdU16String()), error);
    return !error || QFile::copy(from, to);
}

#endif

} // namespace burgolan
