#pragma once
// What the user interface and a reading thread share while a town file is read: how far the
// read has come, and whether the user has cancelled it.
#include <QString>

#include <algorithm>
#include <atomic>

namespace burgolan {

// The reason a cancelled read gives (for a log: a cancelled open ends without a message).
inline QString cancelledReason()
{
    return QStringLiteral("The open was cancelled.");
}

class ReadWatch {
public:
    ReadWatch() = default;
    // A watch over one part of a read (a picture inside a town file): cancelled with `whole`,
    // counting on its own.
    explicit ReadWatch(const ReadWatch* whole) : whole_(whole) {}

    // Asks the read to stop; the device fails every read from now on.
    void cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    bool cancelled() const { return cancelled_.load(std::memory_order_relaxed) || (whole_ && whole_->cancelled()); }

    // The file's size in bytes, set once the file is open.
    void setTotal(qint64 bytes) { total_.store(bytes, std::memory_order_relaxed); }
    void addRead(qint64 bytes)
    {
        const qint64 read = read_.fetch_add(bytes, std::memory_order_relaxed) + bytes;
        if (cancelAt_ > 0 && read >= cancelAt_)
            cancel();
    }
    // Cancels the read once `bytes` of progress are counted, as a user pressing Cancel at that
    // very point would (0: never).
    void cancelAfter(qint64 bytes) { cancelAt_ = bytes; }
    qint64 bytesRead() const { return read_.load(std::memory_order_relaxed); }

    // The share of the file read so far, in steps of `steps`; never more than `steps`.
    int done(int steps) const
    {
        const qint64 total = total_.load(std::memory_order_relaxed);
        if (total <= 0)
            return 0;
        const qint64 read = std::min(bytesRead(), total);
        return int(read * steps / total);
    }

private:
    const ReadWatch* whole_ = nullptr;
    std::atomic<bool> cancelled_{false};
    std::atomic<qint64> total_{0};
    std::atomic<qint64> read_{0};
    qint64 cancelAt_ = 0;
};

} // namespace burgolan
