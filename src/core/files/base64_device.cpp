#include "core/files/base64_device.h"

#include <algorithm>

namespace burgolan {
namespace {

// Bytes encoded at a time: a multiple of 3, so only the very end needs padding.
constexpr qint64 kGroupBytes = 3 * 65536;

} // namespace

Base64Device::Base64Device(QIODevice& target) : target_(target)
{
    open(QIODevice::WriteOnly);
}

qint64 Base64Device::readData(char*, qint64)
{
    return -1;
}

bool Base64Device::put(const QByteArray& text)
{
    if (target_.write(text) != text.size()) {
        setErrorString(target_.errorString());
        return false;
    }
    written_ += text.size();
    return true;
}

qint64 Base64Device::writeData(const char* data, qint64 size)
{
    qint64 taken = 0;
    // Complete the group held back from the last write first.
    if (heldBytes_ > 0) {
        QByteArray group(held_, heldBytes_);
        while (group.size() < 3 && taken < size)
            group.append(data[taken++]);
        if (group.size() < 3) {
            std::copy(group.cbegin(), group.cend(), held_);
            heldBytes_ = int(group.size());
            return size;
        }
        heldBytes_ = 0;
        if (!put(group.toBase64()))
            return -1;
    }
    while (size - taken >= 3) {
        const qint64 bytes = std::min(kGroupBytes, (size - taken) / 3 * 3);
        if (!put(QByteArray::fromRawData(data + taken, bytes).toBase64()))
            return -1;
        taken += bytes;
    }
    heldBytes_ = int(size - taken);
    std::copy(data + taken, data + size, held_);
    return size;
}

bool Base64Device::finish()
{
    const bool ok = heldBytes_ == 0 || put(QByteArray(held_, heldBytes_).toBase64());
    heldBytes_ = 0;
    return ok;
}

} // namespace burgolan
