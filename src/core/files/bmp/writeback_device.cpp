#include "core/files/bmp/writeback_device.h"

#include "platform/platform_writeback.h"

#include <algorithm>

namespace burgolan {

WritebackDevice::WritebackDevice(QFileDevice& file, qint64 interval)
    : file_(file), interval_(interval > 0 ? interval : kDefaultInterval)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

WritebackDevice::~WritebackDevice()
{
    close();
}

qint64 WritebackDevice::readData(char*, qint64)
{
    return -1;
}

bool WritebackDevice::seek(qint64 pos)
{
    if (!file_.seek(pos)) {
        setErrorString(file_.errorString());
        return false;
    }
    return QIODevice::seek(pos);
}

qint64 WritebackDevice::size() const
{
    return file_.size();
}

qint64 WritebackDevice::writeData(const char* data, qint64 size)
{
    // A disk that fills up takes part of a write without an error; only the next write says
    // why. Writing the rest at once brings the reason out, and the writers calling us all treat
    // anything short of the whole as a failure anyway.
    qint64 done = 0;
    while (done < size) {
        const qint64 written = file_.write(data + done, size - done);
        if (written <= 0) {
            setErrorString(file_.errorString());
            return -1;
        }
        done += written;
    }
    furthest_ = std::max(furthest_, file_.pos());
    if (furthest_ - started_ >= interval_)
        startWriteback();
    return done;
}

void WritebackDevice::startWriteback()
{
    // The file's own buffer must reach the kernel before the kernel can write it out.
    if (!file_.flush()) {
        setErrorString(file_.errorString());
        return;
    }
    const qint64 end = furthest_ / interval_ * interval_;
    startWritingBack(file_, started_, end - started_);
    started_ = end;
}

} // namespace burgolan
