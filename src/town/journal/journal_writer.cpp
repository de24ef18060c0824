#include "town/journal/journal_writer.h"

#include "town/journal/journal_format.h"

#include "platform/platform_plain_file.h"
#include "platform/platform_writeback.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>

namespace burgolan::journal {

namespace {

// The file's reason where Qt has one, else the system's (a failed flush to disk).
QString reasonFor(const QFile& file)
{
    return file.error() != QFileDevice::NoError ? file.errorString() : QString::fromLocal8Bit(std::strerror(errno));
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

bool JournalWriter::open(QString& why)
{
    const bool keep = keepBytes_ >= kMagicBytes;
    if (!openForWritingWithoutFollowing(file_, path_, !keep, why))
        return false;
    if (keep)
        return file_.resize(keepBytes_) && file_.seek(keepBytes_);
    return writeAll(QByteArray(kMagic, kMagicBytes));
}

bool JournalWriter::writeAll(const QByteArray& bytes)
{
    qsizetype at = 0;
    while (at < bytes.size()) {
        const qint64 written = file_.write(bytes.constData() + at, bytes.size() - at);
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
            QString why;
            if (!opened)
                opened = open(why);
            written = opened && writeAll(bytes) && flushToDisk(file_);
            if (!written) {
                broken_ = true;
                if (failed_)
                    failed_(why.isEmpty() ? reasonFor(file_) : why);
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
