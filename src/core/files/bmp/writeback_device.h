#pragma once

#include <QFileDevice>
#include <QIODevice>

namespace burgolan {

// A write-only pass-through to an open file that asks the kernel to start writing each few
// megabytes to disk as soon as they are written (startWritingBack), so that the flush a durable
// save ends with finds little left to do. Only a hint: a system or file system that cannot start
// early writeback loses nothing, and errors still surface from the writes and the final flush.
// It seeks as the file does, for writers that go back to fill in a header (an archive's);
// writeback follows the furthest byte written.
class WritebackDevice : public QIODevice {
public:
    static constexpr qint64 kDefaultInterval = qint64(8) << 20;

    explicit WritebackDevice(QFileDevice& file, qint64 interval = kDefaultInterval);
    ~WritebackDevice() override;

    bool isSequential() const override { return false; }
    bool seek(qint64 pos) override;
    qint64 size() const override;

    // Bytes handed to the kernel's writeback so far (a whole number of intervals).
    qint64 startedBytes() const { return started_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    void startWriteback();

    QFileDevice& file_;
    qint64 interval_;
    qint64 furthest_ = 0; // the end of the furthest byte written
    qint64 started_ = 0;
};

} // namespace burgolan
