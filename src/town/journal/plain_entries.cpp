#include "town/journal/plain_entries.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace burgolan::journal {

bool isPlainFolder(const QString& path)
{
    const QFileInfo info(path);
    return !info.isSymLink() && info.isDir();
}

bool isPlainFile(const QString& path)
{
    const QFileInfo info(path);
    return !info.isSymLink() && info.isFile();
}

bool entryExists(const QString& path)
{
    const QFileInfo info(path);
    return info.isSymLink() || info.exists();
}

#ifdef Q_OS_UNIX

PlainFile readPlainFile(const QString& path, qint64 maxBytes)
{
    PlainFile read;
    if (!isPlainFile(path)) {
        read.problem = PlainFile::Problem::NotPlain;
        return read;
    }
    // Looked at first, then opened: O_NOFOLLOW and O_NONBLOCK keep a link or a pipe swapped in
    // meanwhile from being followed or waited on, and the descriptor itself is asked what it is.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        read.problem = errno == ELOOP ? PlainFile::Problem::NotPlain : PlainFile::Problem::Unreadable;
        read.why = QString::fromLocal8Bit(std::strerror(errno));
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
                    read.why = QString::fromLocal8Bit(std::strerror(errno));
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

#else

// Without POSIX: looked at, then read through Qt (a race with a pipe put there is not closed).
PlainFile readPlainFile(const QString& path, qint64 maxBytes)
{
    PlainFile read;
    if (!isPlainFile(path)) {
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

#endif

} // namespace burgolan::journal
