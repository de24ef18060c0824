#include "platform/platform_plain_file.h"

#include <QFileInfo>

// CMake's checks decide what this system offers (cmake/platform_checks.cmake); a portable build
// takes every fallback.
#if BURGOLAN_HAVE_POSIX_NOFOLLOW
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace burgolan {
namespace {

bool isPlainFileName(const QString& path)
{
    const QFileInfo info(path);
    return !info.isSymLink() && info.isFile();
}

} // namespace

#if BURGOLAN_HAVE_POSIX_NOFOLLOW

namespace {

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

PlainFile readPlainFile(const QString& path, qint64 maxBytes)
{
    PlainFile read;
    if (!isPlainFileName(path)) {
        read.problem = PlainFile::Problem::NotPlain;
        return read;
    }
    // Looked at first, then opened: O_NOFOLLOW and O_NONBLOCK keep a link or a pipe swapped in
    // meanwhile from being followed or waited on, and the descriptor itself is asked what it is.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        read.problem = errno == ELOOP ? PlainFile::Problem::NotPlain : PlainFile::Problem::Unreadable;
        read.why = systemError();
        return read;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        read.problem = PlainFile::Problem::NotPlain;
    } else if (status.st_size > maxBytes) {
        read.problem = PlainFile::Problem::TooLarge;
    } else {
        read.lastModified = QDateTime::fromMSecsSinceEpoch(qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000);
        read.bytes.resize(qsizetype(status.st_size));
        qint64 done = 0;
        while (done < read.bytes.size()) {
            const ssize_t got = ::read(fd, read.bytes.data() + done, std::size_t(read.bytes.size() - done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                if (got < 0) {
                    read.problem = PlainFile::Problem::Unreadable;
                    read.why = systemError();
                }
                break;
            }
            done += got;
        }
        read.bytes.resize(qsizetype(done)); // shorter when it shrank meanwhile
    }
    ::close(fd);
    if (read.problem != PlainFile::Problem::None)
        read.bytes.clear();
    return read;
}

bool openForWritingWithoutFollowing(QFile& file, const QString& path, bool truncate, QString& why)
{
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | (truncate ? O_TRUNC : 0), 0600);
    if (fd < 0) {
        why = systemError();
        return false;
    }
    if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        why = file.errorString();
        ::close(fd);
        return false;
    }
    return true;
}

#else

PlainFile readPlainFile(const QString& path, qint64 maxBytes)
{
    PlainFile read;
    if (!isPlainFileName(path)) {
        read.problem = PlainFile::Problem::NotPlain;
        return read;
    }
    QFile file(path);
    read.lastModified = QFileInfo(file).lastModified();
    if (!file.open(QIODevice::ReadOnly)) {
        read.problem = PlainFile::Problem::Unreadable;
        read.why = file.errorString();
    } else if (file.size() > maxBytes) {
        read.problem = PlainFile::Problem::TooLarge;
    } else {
        read.bytes = file.readAll();
    }
    return read;
}

bool openForWritingWithoutFollowing(QFile& file, const QString& path, bool truncate, QString& why)
{
    const QFileInfo info(path);
    if (info.isSymLink() || (info.exists() && !info.isFile())) {
        why = QStringLiteral("%1 is not a plain file.").arg(path);
        return false;
    }
    file.setFileName(path);
    // ReadWrite keeps what is there; WriteOnly alone would empty it.
    const QIODevice::OpenMode mode = truncate ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::ReadWrite;
    if (!file.open(mode | QIODevice::Unbuffered)) {
        why = file.errorString();
        return false;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

#endif

} // namespace burgolan
