#include "core/files/base64_device.h"

#include <array>
#include <cstring>
#include <system_error>

namespace burgolan {
namespace {

// Bytes gathered before they are handed to the thread: a multiple of 3, so only the very end
// needs padding.
constexpr std::size_t kGatherBytes = 3 * 349525; // about a megabyte

// The two letters of every 12 bits: the text comes as fast as the bytes are deflated.
const std::array<std::array<char, 2>, 4096>& letterPairs()
{
    static const auto pairs = [] {
        static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::array<std::array<char, 2>, 4096> table{};
        for (int i = 0; i < 4096; ++i)
            table[std::size_t(i)] = {kLetters[i >> 6], kLetters[i & 63]};
        return table;
    }();
    return pairs;
}

// `bytes` as base64, padded when they are not a multiple of 3.
QByteArray encode(const uchar* data, std::size_t bytes)
{
    const auto& pairs = letterPairs();
    const std::size_t whole = bytes / 3 * 3;
    QByteArray text(qsizetype((bytes + 2) / 3 * 4), Qt::Uninitialized);
    char* out = text.data();
    for (std::size_t i = 0; i < whole; i += 3, out += 4) {
        const unsigned group = unsigned(data[i]) << 16 | unsigned(data[i + 1]) << 8 | data[i + 2];
        std::memcpy(out, pairs[group >> 12].data(), 2);
        std::memcpy(out + 2, pairs[group & 0xfff].data(), 2);
    }
    if (whole < bytes) {
        const QByteArray tail = QByteArray(reinterpret_cast<const char*>(data + whole), qsizetype(bytes - whole)).toBase64();
        std::memcpy(out, tail.constData(), 4);
    }
    return text;
}

} // namespace

Base64Device::Base64Device(QIODevice& target) : target_(target)
{
    gathered_.reserve(kGatherBytes);
    open(QIODevice::WriteOnly);
    try {
        thread_ = std::thread([this] { loop(); });
    } catch (const std::system_error&) {
        // Without a thread the text is written on the writer's own.
    }
}

Base64Device::~Base64Device()
{
    if (!thread_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

qint64 Base64Device::readData(char*, qint64)
{
    return -1;
}

bool Base64Device::encodeAndWrite(const std::vector<uchar>& bytes)
{
    const QByteArray text = encode(bytes.data(), bytes.size());
    if (target_.write(text) != text.size())
        return false;
    written_ += text.size();
    return true;
}

void Base64Device::loop()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return pending_ || quit_; });
        if (quit_ && !pending_)
            return;
        lock.unlock();
        const bool ok = encodeAndWrite(handed_);
        lock.lock();
        failed_ = failed_ || !ok;
        pending_ = false;
        changed_.notify_all();
    }
}

bool Base64Device::drain()
{
    if (thread_.joinable()) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !pending_; });
    }
    return !failed_;
}

bool Base64Device::handOver()
{
    if (!drain())
        return false;
    handed_.swap(gathered_);
    gathered_.clear();
    if (!thread_.joinable()) {
        failed_ = !encodeAndWrite(handed_);
        return !failed_;
    }
    {
        std::lock_guard lock(mutex_);
        pending_ = true;
    }
    changed_.notify_all();
    return true;
}

qint64 Base64Device::writeData(const char* data, qint64 size)
{
    if (finished_)
        return -1;
    const auto* bytes = reinterpret_cast<const uchar*>(data);
    qint64 taken = 0;
    while (taken < size) {
        const std::size_t room = kGatherBytes - gathered_.size();
        const std::size_t piece = std::min<std::size_t>(room, std::size_t(size - taken));
        gathered_.insert(gathered_.end(), bytes + taken, bytes + taken + piece);
        taken += qint64(piece);
        if (gathered_.size() == kGatherBytes && !handOver()) {
            setErrorString(target_.errorString());
            return -1;
        }
    }
    return size;
}

bool Base64Device::finish()
{
    if (finished_)
        return !failed_;
    finished_ = true;
    // The last bytes, padded, once the thread has written all before them.
    const bool ok = drain() && (gathered_.empty() || encodeAndWrite(gathered_));
    gathered_.clear();
    failed_ = !ok;
    if (!ok)
        setErrorString(target_.errorString());
    return ok;
}

} // namespace burgolan
