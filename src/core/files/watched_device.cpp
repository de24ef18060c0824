#include "core/files/watched_device.h"

#include "platform/platform_file_reads.h"

#include <QFileDevice>

namespace burgolan {

WatchedDevice::WatchedDevice(QIODevice& inner, ReadWatch& watch)
    : inner_(inner)
    , watch_(watch)
{
    watch_.setTotal(inner_.size());
    // Both start at the file's start, so that their positions agree from the first read.
    if (inner_.isOpen() && inner_.isReadable() && (inner_.isSequential() || inner_.seek(0)))
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool WatchedDevice::isSequential() const
{
    return inner_.isSequential();
}

qint64 WatchedDevice::size() const
{
    return inner_.size();
}

bool WatchedDevice::seek(qint64 pos)
{
    return inner_.seek(pos) && QIODevice::seek(pos);
}

qint64 WatchedDevice::readData(char* data, qint64 maxSize)
{
    if (watch_.cancelled()) {
        setErrorString(cancelledReason());
        return -1;
    }
    const qint64 got = inner_.read(data, maxSize);
    if (got > 0)
        watch_.addRead(got);
    else if (got < 0)
        setErrorString(inner_.errorString());
    return got;
}

qint64 WatchedDevice::writeData(const char*, qint64)
{
    return -1;
}

FileAt fileAt(QIODevice& device)
{
    // Without reads at offsets, a file is read through its device like any other.
    const auto handleOf = [](QIODevice& inner) {
        auto* file = qobject_cast<QFileDevice*>(&inner);
        return file && canReadAtOffsets() ? file->handle() : -1;
    };
    if (auto* watched = qobject_cast<WatchedDevice*>(&device))
        return {handleOf(watched->inner()), &watched->watch()};
    return {handleOf(device), nullptr};
}

bool readFileAt(const FileAt& file, uchar* into, qint64 count, qint64 offset)
{
    while (count > 0) {
        if (file.watch && file.watch->cancelled())
            return false;
        const qint64 got = readAtOffset(file.fd, into, count, offset);
        if (got <= 0)
            return false;
        if (file.watch)
            file.watch->addRead(got);
        into += got;
        count -= got;
        offset += got;
    }
    return true;
}

} // namespace burgolan
