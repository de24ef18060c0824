#include "town/journal/journal_writer.h"

#include "town/journal/journal_format.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace burgolan::journal {

namespace {

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

JournalWriter::JournalWriter(QString path, qint64 keepBytes, Flushed flushed, Failed failed)
    : path_(std::move(path)), keepBytes_(keepBytes), flushed_(std::move(flushed)), failed_(std::move(failed))
{
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        broken_ = true;
        if (failed_)
            failed_(QStringLiteral("No thread could be started to write the recovery journal."));
    }
}

JournalWriter::~JournalWriter()
{
    if (thread_.joinable()) {
        {
            const std::lock_guard lock(mutex_);
            quit_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    if (fd_ >= 0)
        ::close(fd_);
}

void JournalWriter::post(std::function<QByteArray()> make)
{
    {
        const std::lock_guard lock(mutex_);
        if (!thread_.joinable()) {
            ++posted_;
            ++done_;
            return;
        }
        queue_.push_back(std::move(make));
        ++posted_;
    }
    // No wake-up: the thread looks at the queue every batch time, which spares the drawing
    // thread a system call for each entry.
}

void JournalWriter::drain()
{
    std::unique_lock lock(mutex_);
    if (!thread_.joinable())
        return;
    draining_ = true;
    changed_.notify_all();
    const int target = posted_;
    changed_.wait(lock, [&] { return done_ >= target; });
    draining_ = false;
}

bool JournalWriter::open()
{
    const QByteArray name = QFile::encodeName(path_);
    const bool keep = keepBytes_ >= kMagicBytes;
    fd_ = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | (keep ? 0 : O_TRUNC), 0600);
    if (fd_ < 0)
        return false;
    if (keep)
        return ::ftruncate(fd_, keepBytes_) == 0 && ::lseek(fd_, keepBytes_, SEEK_SET) == keepBytes_;
    return writeAll(QByteArray(kMagic, kMagicBytes));
}

bool JournalWriter::writeAll(const QByteArray& bytes)
{
    qsizetype at = 0;
    while (at < bytes.size()) {
        const ssize_t written = ::write(fd_, bytes.constData() + at, std::size_t(bytes.size() - at));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        at += written;
    }
    return true;
}

void JournalWriter::run()
{
    bool opened = false;
    std::unique_lock lock(mutex_);
    for (;;) {
        // What came within the batch's time, or at once when someone waits for it.
        changed_.wait_for(lock, std::chrono::milliseconds(kBatchMilliseconds),
                          [this] { return quit_ || (draining_ && !queue_.empty()); });
        if (queue_.empty()) {
            if (quit_)
                return;
            continue;
        }
        std::deque<std::function<QByteArray()>> batch;
        batch.swap(queue_);
        lock.unlock();

        QByteArray bytes;
        for (const auto& make : batch)
            bytes += make();
        bool written = broken_;
        if (!broken_) {
            if (!opened)
                opened = open();
            written = opened && writeAll(bytes) && ::fdatasync(fd_) == 0;
            if (!written) {
                broken_ = true;
                if (failed_)
                    failed_(systemError());
            }
        }
        lock.lock();
        done_ += int(batch.size());
        const int done = done_;
        changed_.notify_all();
        if (written && !broken_ && flushed_) {
            lock.unlock();
            flushed_(done);
            lock.lock();
        }
    }
}

} // namespace burgolan::journal
