#pragma once
// A bounded stream of bytes from one thread to another: a writer that makes a file's bytes (the
// PNG writer, through PipeWriteDevice) and a reader that takes them as it goes (libzip putting
// them into an archive), so that neither the whole stream nor a second copy of it is ever held.
#include <QIODevice>

#include <condition_variable>
#include <mutex>
#include <vector>

namespace burgolan {

class BytePipe {
public:
    explicit BytePipe(std::size_t capacity = std::size_t(4) << 20);

    // Blocks while the pipe is full; false when the reader has gone (nothing more is taken).
    bool write(const char* data, std::size_t size);
    // The writer's last word: every byte is in (or, with ok false, the stream failed).
    void finish(bool ok);

    // Up to `size` bytes, blocking until there is at least one or the writer finished; 0 at the
    // end of the stream.
    std::size_t read(char* data, std::size_t size);
    // True once the writer finished with ok false.
    bool failed() const;
    // The reader stops taking bytes: a blocked or later write returns false.
    void closeReading();

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<char> ring_;
    std::size_t head_ = 0; // the next byte to read
    std::size_t used_ = 0;
    bool finished_ = false;
    bool failed_ = false;
    bool readerGone_ = false;
};

// The write end of a pipe as a sequential device, for writers that take a QIODevice.
class PipeWriteDevice : public QIODevice {
public:
    explicit PipeWriteDevice(BytePipe& pipe);
    ~PipeWriteDevice() override;

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    BytePipe& pipe_;
};

} // namespace burgolan
