#include "core/files/byte_pipe.h"

#include <algorithm>
#include <cstring>

namespace burgolan {

BytePipe::BytePipe(std::size_t capacity) : ring_(std::max<std::size_t>(capacity, 1)) {}

bool BytePipe::write(const char* data, std::size_t size)
{
    std::unique_lock lock(mutex_);
    while (size > 0) {
        changed_.wait(lock, [this] { return readerGone_ || used_ < ring_.size(); });
        if (readerGone_)
            return false;
        // Into the free space after the used bytes, which may wrap around the ring's end.
        const std::size_t tail = (head_ + used_) % ring_.size();
        const std::size_t piece = std::min({size, ring_.size() - used_, ring_.size() - tail});
        std::memcpy(ring_.data() + tail, data, piece);
        used_ += piece;
        data += piece;
        size -= piece;
        changed_.notify_all();
    }
    return true;
}

void BytePipe::finish(bool ok)
{
    const std::lock_guard lock(mutex_);
    finished_ = true;
    failed_ = !ok;
    changed_.notify_all();
}

std::size_t BytePipe::read(char* data, std::size_t size)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return used_ > 0 || finished_; });
    std::size_t done = 0;
    while (done < size && used_ > 0) {
        const std::size_t piece = std::min({size - done, used_, ring_.size() - head_});
        std::memcpy(data + done, ring_.data() + head_, piece);
        head_ = (head_ + piece) % ring_.size();
        used_ -= piece;
        done += piece;
    }
    changed_.notify_all();
    return done;
}

bool BytePipe::failed() const
{
    const std::lock_guard lock(mutex_);
    return failed_;
}

void BytePipe::closeReading()
{
    const std::lock_guard lock(mutex_);
    readerGone_ = true;
    changed_.notify_all();
}

PipeWriteDevice::PipeWriteDevice(BytePipe& pipe) : pipe_(pipe)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

PipeWriteDevice::~PipeWriteDevice()
{
    close();
}

qint64 PipeWriteDevice::readData(char*, qint64)
{
    return -1;
}

qint64 PipeWriteDevice::writeData(const char* data, qint64 size)
{
    if (pipe_.write(data, std::size_t(size)))
        return size;
    setErrorString(QStringLiteral("The file stopped taking the picture's bytes."));
    return -1;
}

} // namespace burgolan
