#pragma once
// Appends a journal's records on a thread of its own: the user interface hands over what is to be
// written and goes on drawing; the thread looks at what was handed over every half second, makes
// the bytes, writes them and flushes them to disk, then says how many entries are safe. An entry
// is on disk within a second of being handed over.
#include <QFile>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace burgolan::journal {

class JournalWriter {
public:
    // Called on the writer's thread: every entry posted up to `entries` is on disk.
    using Flushed = std::function<void(int entries)>;
    // Called on the writer's thread, once: the journal cannot be written; later entries are dropped.
    using Failed = std::function<void(const QString& why)>;

    // Writes to `path`: a new journal (truncated, the magic written first), or, with `keepBytes`
    // at least the magic's length, an existing one cut to its first `keepBytes` and appended to.
    JournalWriter(QString path, qint64 keepBytes, Flushed flushed, Failed failed);
    // Writes and flushes what is posted, then stops.
    ~JournalWriter();
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    // One entry: its framed records, made on the writer's thread in the order posted.
    void post(std::function<QByteArray()> make);
    // Returns once everything posted so far is written and flushed (or has failed).
    void drain();

    // How often the thread looks for entries to write and flush.
    static constexpr int kBatchMilliseconds = 500;

private:
    void run();
    bool open(QString& why);
    bool writeAll(const QByteArray& bytes);

    QString path_;
    qint64 keepBytes_;
    Flushed flushed_;
    Failed failed_;
    QFile file_; // on the writer's thread only
    bool broken_ = false;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<QByteArray()>> queue_;
    int posted_ = 0;
    int done_ = 0; // written and flushed (or dropped once broken)
    bool draining_ = false;
    bool quit_ = false;
    std::thread thread_;
};

} // namespace burgolan::journal
