#include "core/files/png/png_strip_deflater.h"

#include "core/files/bmp/pixel_pack.h"

#include <algorithm>
#include <new>
#include <system_error>

namespace burgolan::png {
namespace {

constexpr std::size_t kWindowBytes = 32768;

} // namespace

StripDeflater::StripDeflater(const QImage& town, const Compression& compression) : town_(town), rows_(town)
{
    ready_ = deflateInit2(&z_, compression.level, Z_DEFLATED, -15, 8, compression.strategy) == Z_OK;
}

StripDeflater::~StripDeflater()
{
    if (ready_)
        deflateEnd(&z_);
}

bool StripDeflater::pack(int top, int count, std::vector<uchar>& into)
{
    const int width = town_.width();
    const std::size_t rowBytes = 1 + std::size_t(width) * 3;
    into.resize(rowBytes * std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const QRgb* row = rows_.row(top + i);
        if (!row)
            return false;
        uchar* out = into.data() + rowBytes * std::size_t(i);
        out[0] = 0;
        packRgb24(row, out + 1, width);
    }
    return true;
}

void StripDeflater::run(int top, int count, bool last, Strip& strip)
{
    strip.ok = false;
    if (!ready_ || deflateReset(&z_) != Z_OK || !pack(top, count, strip.rows))
        return;
    // The dictionary is the end of the rows before the strip, packed again here so that no
    // strip waits for another.
    const std::size_t rowBytes = 1 + std::size_t(town_.width()) * 3;
    const int primerRows = std::min<int>(top, int((kWindowBytes + rowBytes - 1) / rowBytes));
    if (primerRows > 0) {
        if (!pack(top - primerRows, primerRows, primer_))
            return;
        const std::size_t bytes = std::min(kWindowBytes, primer_.size());
        deflateSetDictionary(&z_, primer_.data() + primer_.size() - bytes, uInt(bytes));
    }
    strip.adler = adler32(1, strip.rows.data(), uInt(strip.rows.size()));
    // The bound covers a finished stream; a sync flush adds at most an empty stored block.
    strip.compressed.resize(deflateBound(&z_, uLong(strip.rows.size())) + 16);
    z_.next_in = strip.rows.data();
    z_.avail_in = uInt(strip.rows.size());
    z_.next_out = strip.compressed.data();
    z_.avail_out = uInt(strip.compressed.size());
    const int result = deflate(&z_, last ? Z_FINISH : Z_SYNC_FLUSH);
    strip.ok = z_.avail_in == 0 && (last ? result == Z_STREAM_END : result == Z_OK);
    strip.compressed.resize(strip.compressed.size() - z_.avail_out);
}

void StripDeflater::deflateStrip(int top, int count, bool last, Strip& strip) noexcept
{
    try {
        run(top, count, last, strip);
    } catch (const std::bad_alloc&) {
        strip.ok = false;
    }
}

CompressingThread::CompressingThread(const QImage& town, const Compression& compression)
    : deflater_(town, compression)
{
    try {
        thread_ = std::thread([this] { loop(); });
    } catch (const std::system_error&) {
    }
}

CompressingThread::~CompressingThread()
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

void CompressingThread::post(int top, int count, bool last)
{
    if (!thread_.joinable()) {
        deflater_.deflateStrip(top, count, last, strip_);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        job_ = {top, count, last};
        posted_ = true;
        busy_ = true;
    }
    changed_.notify_all();
}

const Strip& CompressingThread::take()
{
    if (thread_.joinable()) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !busy_; });
    }
    return strip_;
}

void CompressingThread::loop()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return posted_ || quit_; });
        if (quit_)
            return;
        const Job job = job_;
        posted_ = false;
        lock.unlock();
        deflater_.deflateStrip(job.top, job.count, job.last, strip_);
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

} // namespace burgolan::png
