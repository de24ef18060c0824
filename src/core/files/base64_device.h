#pragma once
// Writing base64 text into another device as the bytes come, in 3-byte groups: a large file
// embedded in a text one (a PNG inside JSON) is never whole in memory, as bytes or as text. The
// bytes are gathered a megabyte at a time and encoded and written by a thread of its own while
// the next megabyte comes, so the writer the bytes come from does not wait for the text.
#include <QByteArray>
#include <QIODevice>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace burgolan {

class Base64Device : public QIODevice {
public:
    // Writes into `target`, which must be open for writing and outlive this, and which nobody
    // else writes to until finish().
    explicit Base64Device(QIODevice& target);
    ~Base64Device() override;

    // Writes what is left, the last one or two bytes with the padding; false when the target
    // refused any of the text. Call once, after the last write.
    bool finish();
    // Text bytes written into the target so far (all of them once finish() returned).
    qint64 written() const { return written_; }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    // Hands the gathered bytes (a multiple of 3) to the thread, once it took the last ones.
    bool handOver();
    // Waits until the thread has written everything handed over; false if any write failed.
    bool drain();
    bool encodeAndWrite(const std::vector<uchar>& bytes);
    void loop();

    QIODevice& target_;
    std::vector<uchar> gathered_;
    std::vector<uchar> handed_;
    qint64 written_ = 0;
    bool failed_ = false;
    bool finished_ = false;

    std::mutex mutex_;
    std::condition_variable changed_;
    bool pending_ = false; // handed_ waits for the thread or is being written
    bool quit_ = false;
    std::thread thread_;
};

} // namespace burgolan
