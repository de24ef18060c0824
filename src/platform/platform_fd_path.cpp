#include "platform/platform_fd_path.h"

#include <QFile>
#include <QFileInfo>

// CMake's checks decide what this system offers (cmake/platform_checks.cmake); a portable build
// takes every fallback.
#if BURGOLAN_HAVE_PROC_SELF_FD
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace burgolan {

#if BURGOLAN_HAVE_PROC_SELF_FD

FileOpenedByName::~FileOpenedByName()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

bool FileOpenedByName::open(const QByteArray& localName, QString& why)
{
    const int fd = ::open(localName.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = fd;
    // Plain ASCII, and it leads to the same file for as long as the descriptor is open.
    path_ = QStringLiteral("/proc/self/fd/%1").arg(fd);
    return true;
}

bool FileOpenedByName::reachesEveryName()
{
    return true;
}

#else

FileOpenedByName::~FileOpenedByName() = default;

// Nothing is held open: the decoded name is carried along to be read by.
bool FileOpenedByName::open(const QByteArray& localName, QString& why)
{
    const QString path = QFile::decodeName(localName);
    if (!QFileInfo::exists(path)) {
        why = QStringLiteral("No such file or directory");
        return false;
    }
    path_ = path;
    return true;
}

bool FileOpenedByName::reachesEveryName()
{
    return false;
}

#endif

} // namespace burgolan
