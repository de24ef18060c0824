#include "core/files/png/png_strip_deflater.h"

#include "core/files/bmp/pixel_pack.h"

#include <isa-l/igzip_lib.h>

#include <algorithm>
#include <new>
#include <system_error>

namespace burgolan::png {
namespace {

constexpr std::size_t kWindowBytes = 32768;

std::size_t isalLevelBytes(int level)
{
    switch (level) {
    case 0: return ISAL_DEF_LVL0_DEFAULT;
    case 1: return ISAL_DEF_LVL1_DEFAULT;
    case 2: return ISAL_DEF_LVL2_DEFAULT;
    default: return ISAL_DEF_LVL3_DEFAULT;
    }
}

} // namespace

struct StripDeflater::IsalState {
    isal_zstream stream;
    std::vector<uint8_t> levelBuffer;
};

StripDeflater::StripDeflater(const QImage& town, const Compression& compression, const RowSeen* seen)
    : town_(&town), rows_(std::in_place, town), compression_(compression), seen_(seen && *seen ? seen : nullptr)
{
    startDeflater();
}

StripDeflater::StripDeflater(const Compression& compression)
    : town_(nullptr), compression_(compression), seen_(nullptr)
{
    startDeflater();
}

void StripDeflater::startDeflater()
{
    if (compression_.deflater == Deflater::Zlib) {
        zReady_ = deflateInit2(&z_, compression_.level, Z_DEFLATED, -15, 8, compression_.strategy) == Z_OK;
        return;
    }
    try {
        isal_ = std::make_unique<IsalState>();
        isal_->levelBuffer.resize(isalLevelBytes(compression_.level));
    } catch (const std::bad_alloc&) {
        isal_.reset(); // every strip then fails as out of memory
    }
}

StripDeflater::~StripDeflater()
{
    if (zReady_)
        deflateEnd(&z_);
}

bool StripDeflater::pack(int top, int count, std::vector<uchar>& into, bool show)
{
    const int width = town_->width();
    const std::size_t rowBytes = 1 + std::size_t(width) * 3;
    into.resize(rowBytes * std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const QRgb* row = rows_->row(top + i);
        if (!row)
            return false;
        uchar* out = into.data() + rowBytes * std::size_t(i);
        out[0] = 0;
        packRgb24(row, out + 1, width);
        if (show && seen_)
            (*seen_)(top + i, row); // while the row is still in the cache
    }
    return true;
}

void StripDeflater::run(int top, int count, bool last, Strip& strip)
{
    strip.ok = false;
    if ((!zReady_ && !isal_) || !pack(top, count, strip.rows, true))
        return;
    // The dictionary is the end of the rows before the strip, packed again here so that no
    // strip waits for another.
    const std::size_t rowBytes = 1 + std::size_t(town_->width()) * 3;
    const int primerRows = std::min<int>(top, int((kWindowBytes + rowBytes - 1) / rowBytes));
    const uchar* dictionary = nullptr;
    std::size_t dictionaryBytes = 0;
    if (primerRows > 0) {
        if (!pack(top - primerRows, primerRows, primer_, false))
            return;
        dictionaryBytes = std::min(kWindowBytes, primer_.size());
        dictionary = primer_.data() + primer_.size() - dictionaryBytes;
    }
    strip.adler = isal_adler32(1, strip.rows.data(), strip.rows.size());
    strip.ok = isal_ ? deflateIsal(dictionary, dictionaryBytes, last, strip)
                     : deflateZlib(dictionary, dictionaryBytes, last, strip);
}

bool StripDeflater::deflatePrimed(const std::vector<uchar>& primer, bool last, Strip& strip)
{
    const std::size_t dictionaryBytes = std::min(kWindowBytes, primer.size());
    const uchar* dictionary = dictionaryBytes > 0 ? primer.data() + primer.size() - dictionaryBytes : nullptr;
    strip.adler = isal_adler32(1, strip.rows.data(), strip.rows.size());
    return isal_ ? deflateIsal(dictionary, dictionaryBytes, last, strip)
                 : deflateZlib(dictionary, dictionaryBytes, last, strip);
}

void StripDeflater::deflateRows(const QImage& rows, const std::vector<uchar>& before, bool last, Strip& strip) noexcept
{
    strip.ok = false;
    try {
        if ((!zReady_ && !isal_) || rows.isNull() || rows.depth() != 32)
            return;
        const std::size_t rowBytes = 1 + std::size_t(rows.width()) * 3;
        strip.rows.resize(rowBytes * std::size_t(rows.height()));
        for (int y = 0; y < rows.height(); ++y) {
            uchar* out = strip.rows.data() + rowBytes * std::size_t(y);
            out[0] = 0;
            packRgb24(reinterpret_cast<const QRgb*>(rows.constScanLine(y)), out + 1, rows.width());
        }
        strip.ok = deflatePrimed(before, last, strip);
    } catch (const std::bad_alloc&) {
        strip.ok = false;
    }
}

bool StripDeflater::deflateZlib(const uchar* dictionary, std::size_t dictionaryBytes, bool last, Strip& strip)
{
    if (deflateReset(&z_) != Z_OK)
        return false;
    if (dictionary)
        deflateSetDictionary(&z_, dictionary, uInt(dictionaryBytes));
    // The bound covers a finished stream; a sync flush adds at most an empty stored block.
    strip.compressed.resize(deflateBound(&z_, uLong(strip.rows.size())) + 16);
    z_.next_in = strip.rows.data();
    z_.avail_in = uInt(strip.rows.size());
    z_.next_out = strip.compressed.data();
    z_.avail_out = uInt(strip.compressed.size());
    const int result = deflate(&z_, last ? Z_FINISH : Z_SYNC_FLUSH);
    strip.compressed.resize(strip.compressed.size() - z_.avail_out);
    return z_.avail_in == 0 && (last ? result == Z_STREAM_END : result == Z_OK);
}

bool StripDeflater::deflateIsal(const uchar* dictionary, std::size_t dictionaryBytes, bool last, Strip& strip)
{
    isal_zstream& z = isal_->stream;
    isal_deflate_init(&z);
    z.level = uint32_t(compression_.level);
    z.level_buf = isal_->levelBuffer.data();
    z.level_buf_size = uint32_t(isal_->levelBuffer.size());
    z.flush = last ? NO_FLUSH : SYNC_FLUSH;
    z.end_of_stream = last ? 1 : 0;
    if (dictionary && isal_deflate_set_dict(&z, const_cast<uchar*>(dictionary), uint32_t(dictionaryBytes)) != COMP_OK)
        return false;
    // ISA-L names no bound: the output grows until the strip is in, stored blocks at worst.
    strip.compressed.resize(strip.rows.size() + strip.rows.size() / 8 + 65536);
    z.next_in = strip.rows.data();
    z.avail_in = uint32_t(strip.rows.size());
    std::size_t written = 0;
    for (;;) {
        z.next_out = strip.compressed.data() + written;
        z.avail_out = uint32_t(strip.compressed.size() - written);
        if (isal_deflate(&z) != COMP_OK)
            return false;
        written = strip.compressed.size() - z.avail_out;
        const bool done = z.avail_in == 0 && (last ? z.internal_state.state == ZSTATE_END
                                                   : z.internal_state.state == ZSTATE_NEW_HDR);
        if (done)
            break;
        if (z.avail_out > 0)
            return false; // stopped short with room to spare: something is wrong
        strip.compressed.resize(strip.compressed.size() * 2);
    }
    strip.compressed.resize(written);
    return true;
}

void StripDeflater::deflateStrip(int top, int count, bool last, Strip& strip) noexcept
{
    if (!rows_) {
        strip.ok = false;
        return;
    }
    try {
        run(top, count, last, strip);
    } catch (const std::bad_alloc&) {
        strip.ok = false;
    }
}

CompressingThread::CompressingThread(const QImage& town, const Compression& compression, const RowSeen* seen)
    : deflater_(town, compression, seen)
{
    start();
}

CompressingThread::CompressingThread(const Compression& compression)
    : deflater_(compression)
{
    start();
}

void CompressingThread::start()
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
    post(Job{top, count, last, QImage(), {}});
}

void CompressingThread::postRows(QImage rows, std::vector<uchar> before, bool last)
{
    post(Job{0, 0, last, std::move(rows), std::move(before)});
}

void CompressingThread::post(Job job)
{
    if (!thread_.joinable()) {
        run(job);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        job_ = std::move(job);
        posted_ = true;
        busy_ = true;
    }
    changed_.notify_all();
}

void CompressingThread::run(const Job& job)
{
    if (job.rows.isNull() && job.count > 0)
        deflater_.deflateStrip(job.top, job.count, job.last, strip_);
    else
        deflater_.deflateRows(job.rows, job.before, job.last, strip_);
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
        const Job job = std::move(job_);
        job_ = Job();
        posted_ = false;
        lock.unlock();
        run(job);
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

} // namespace burgolan::png
