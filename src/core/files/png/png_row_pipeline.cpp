#include "core/files/png/png_row_pipeline.h"

#include "core/files/over_background.h"
#include "core/files/png/png_image_data.h"
#include "core/files/png/png_unfilter.h"

#include <isa-l/igzip_lib.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <system_error>
#include <thread>
#include <vector>

namespace burgolan::png {
namespace {

// Rows the inflating thread may run ahead (5 MB of the widest town's rows): enough to ride out
// uneven rows and a core taken by something else for a while.
constexpr int kRingRows = 128;
// A side that has to wait sleeps until this many rows are ready for it, not one: waking for
// every row would cost a switch of threads per row, which a busy machine makes dear.
constexpr int kBatchRows = 32;

class RowPipeline {
public:
    RowPipeline(PngIo& io, QImage& image, int pixelBytes, qint64 trailingLimit, QRgb background)
        : io_(io), data_(io), pixelBytes_(pixelBytes), width_(image.width()), height_(image.height()),
          rowBytes_(std::size_t(width_) * std::size_t(pixelBytes)), slotBytes_(1 + rowBytes_ + kUnfilterSlack),
          pixels_(image.bits()), bytesPerLine_(image.bytesPerLine()), trailingLimit_(trailingLimit),
          background_(background)
    {
        ring_.resize(slotBytes_ * kRingRows);
        for (auto& row : rows_)
            row.assign(rowBytes_ + kUnfilterSlack, 0);
        isal_inflate_init(&z_);
    }
    RowPipeline(const RowPipeline&) = delete;
    RowPipeline& operator=(const RowPipeline&) = delete;

    bool run(RowThreads threads)
    {
        if (data_.failed())
            return false;
        std::thread inflating;
        if (threads == RowThreads::Two) {
            try {
                inflating = std::thread([this] { produceAll(); });
            } catch (const std::system_error&) {
            }
        }
        if (inflating.joinable()) {
            consumeAll();
            inflating.join();
        } else {
            runAlone();
        }
        if (unfilterFailed_) {
            io_.deviceFailed = false;
            io_.message = QStringLiteral("bad adaptive filter value");
            return false;
        }
        return !producerFailed_;
    }

private:
    uchar* slot(int y) { return ring_.data() + slotBytes_ * std::size_t(y % kRingRows); }

    // Inflating side ---------------------------------------------------------------------

    bool needImageData()
    {
        const uchar* data = nullptr;
        std::size_t size = 0;
        if (!data_.next(data, size))
            return data_.failed() ? false : data_.fail("Not enough image data");
        z_.next_in = const_cast<uint8_t*>(data);
        z_.avail_in = uint32_t(size);
        return true;
    }

    // Reads zlib's two header bytes and starts a raw inflate of the window they name. The
    // Adler-32 at the end is left unchecked: libpng only warns when it is wrong, and leaving it
    // takes a pass over every row off the inflating thread. The inflate is ISA-L's, which does
    // the same work as zlib's about one and a half times as fast.
    bool startStream()
    {
        uchar header[2];
        for (uchar& byte : header) {
            if (z_.avail_in == 0 && !needImageData())
                return false;
            byte = *z_.next_in++;
            --z_.avail_in;
        }
        if ((header[0] * 256 + header[1]) % 31 != 0)
            return data_.fail("incorrect header check");
        if ((header[0] & 0x0f) != 8)
            return data_.fail("unknown compression method");
        const int windowBits = (header[0] >> 4) + 8;
        if (windowBits > 15)
            return data_.fail("invalid window size");
        if (header[1] & 0x20)
            return data_.fail("missing zlib dictionary");
        // Distances past the window the header names are refused, as zlib refuses them.
        z_.hist_bits = uint32_t(windowBits);
        return true;
    }

    // The outcome of one isal_inflate() call: false (with the message zlib would give) when the
    // data is damaged; streamEnded_ once the final block is complete.
    bool inflated(int result)
    {
        switch (result) {
        case ISAL_DECOMP_OK:
        case ISAL_END_INPUT:
        case ISAL_OUT_OVERFLOW:
            streamEnded_ = z_.block_state == ISAL_BLOCK_FINISH;
            return true;
        case ISAL_INVALID_BLOCK:
            return data_.fail("invalid block type");
        case ISAL_INVALID_SYMBOL:
            return data_.fail("invalid code");
        case ISAL_INVALID_LOOKBACK:
            return data_.fail("invalid distance too far back");
        default:
            return data_.fail("damaged image data");
        }
    }

    bool inflateRow(int y, uchar* into)
    {
        if (streamEnded_)
            return data_.fail("Not enough image data");
        if (y == height_ - 1)
            data_.startCounting(trailingLimit_);
        z_.next_out = into;
        z_.avail_out = uint32_t(1 + rowBytes_);
        while (z_.avail_out > 0) {
            // ISA-L takes input ahead into a buffer of its own, so the inflate is asked first
            // and more data fetched only when it could do nothing with what it holds.
            const uint32_t inBefore = z_.avail_in;
            const uint32_t outBefore = z_.avail_out;
            if (!inflated(isal_inflate(&z_)))
                return false;
            if (streamEnded_)
                return z_.avail_out == 0 || data_.fail("Not enough image data");
            if (z_.avail_in != inBefore || z_.avail_out != outBefore)
                continue;
            if (z_.avail_in > 0)
                return data_.fail("damaged image data"); // stuck with input to spare
            if (!needImageData())
                return false;
        }
        return true;
    }

    // After the last row: the end of the stream (its checksum) and the chunks up to IEND. What
    // goes wrong inside the stream from here on, libpng only warns of; the budget still holds.
    bool finishStream()
    {
        uchar scratch[4096];
        while (!streamEnded_) {
            const uint32_t inBefore = z_.avail_in;
            z_.next_out = scratch;
            z_.avail_out = sizeof scratch;
            const int result = isal_inflate(&z_);
            if (result != ISAL_DECOMP_OK && result != ISAL_END_INPUT && result != ISAL_OUT_OVERFLOW)
                break;
            streamEnded_ = z_.block_state == ISAL_BLOCK_FINISH;
            if (streamEnded_ || z_.avail_in != inBefore || z_.avail_out != sizeof scratch)
                continue;
            const uchar* data = nullptr;
            std::size_t size = 0;
            if (z_.avail_in > 0 || !data_.next(data, size))
                break;
            z_.next_in = const_cast<uint8_t*>(data);
            z_.avail_in = uint32_t(size);
        }
        return !data_.failed() && data_.finish();
    }

    void produceAll()
    {
        if (!startStream())
            return failProducer();
        for (int y = 0; y < height_; ++y) {
            if (y - consumed_.load(std::memory_order_acquire) >= kRingRows) {
                for (int done = consumed_.load(std::memory_order_acquire); y - done > kRingRows - kBatchRows;
                     done = consumed_.load(std::memory_order_acquire))
                    consumed_.wait(done, std::memory_order_acquire);
            }
            if (stop_.load(std::memory_order_acquire))
                return;
            if (!inflateRow(y, slot(y)))
                return failProducer();
            produced_.store(y + 1, std::memory_order_release);
            produced_.notify_one();
        }
        if (!finishStream())
            failProducer();
    }

    void failProducer()
    {
        producerFailed_ = true;
        stop_.store(true, std::memory_order_release);
        produced_.store(INT_MAX, std::memory_order_release);
        produced_.notify_one();
    }

    // Unfiltering side -------------------------------------------------------------------

    bool unfilterRow(int y, const uchar* raw)
    {
        uchar* out = rows_[y & 1].data();
        const uchar* prior = rows_[(y + 1) & 1].data(); // zeros above the first row
        return png::unfilterRow(raw[0], raw + 1, prior, out, rowBytes_, pixelBytes_);
    }

    void packRow(int y)
    {
        auto* line = reinterpret_cast<QRgb*>(pixels_ + qsizetype(y) * bytesPerLine_);
        const uchar* row = rows_[y & 1].data();
        if (pixelBytes_ == 3)
            rgbToRgb32(row, line, width_);
        else if (rgbaRowOpaque(row, width_)) // the common row keeps the fast pack
            rgbaToRgb32(row, line, width_);
        else
            composeRgbaRow(row, line, width_, background_);
    }

    void consumeAll()
    {
        for (int y = 0; y < height_; ++y) {
            if (produced_.load(std::memory_order_acquire) <= y) {
                const int wanted = std::min(y + kBatchRows, height_);
                for (int ready = produced_.load(std::memory_order_acquire); ready < wanted;
                     ready = produced_.load(std::memory_order_acquire))
                    produced_.wait(ready, std::memory_order_acquire);
            }
            if (stop_.load(std::memory_order_acquire))
                return;
            if (!unfilterRow(y, slot(y))) {
                unfilterFailed_ = true;
                stop_.store(true, std::memory_order_release);
                consumed_.store(INT_MAX, std::memory_order_release); // wakes the inflating side
                consumed_.notify_one();
                return;
            }
            consumed_.store(y + 1, std::memory_order_release); // the slot is free again
            consumed_.notify_one();
            packRow(y);
        }
    }

    // Both sides on this thread, a row at a time.
    void runAlone()
    {
        if (!startStream()) {
            producerFailed_ = true;
            return;
        }
        for (int y = 0; y < height_; ++y) {
            if (!inflateRow(y, slot(0))) {
                producerFailed_ = true;
                return;
            }
            if (!unfilterRow(y, slot(0))) {
                unfilterFailed_ = true;
                return;
            }
            packRow(y);
        }
        producerFailed_ = !finishStream();
    }

    PngIo& io_;
    ImageDataReader data_;
    const int pixelBytes_;
    const int width_;
    const int height_;
    const std::size_t rowBytes_;
    const std::size_t slotBytes_;
    uchar* const pixels_;
    const qsizetype bytesPerLine_;
    const qint64 trailingLimit_;
    const QRgb background_;
    std::vector<uchar> ring_;     // filtered rows, each a filter byte then the row
    std::vector<uchar> rows_[2];  // the row being undone and the one above it
    inflate_state z_;
    bool streamEnded_ = false;
    bool producerFailed_ = false; // written by the inflating side, read after the join
    bool unfilterFailed_ = false; // written by the unfiltering side, read after the join
    std::atomic<bool> stop_{false};
    std::atomic<int> produced_{0}; // rows inflated into the ring
    std::atomic<int> consumed_{0}; // rows whose slot is free again
};

} // namespace

bool readPlainRows(PngIo& io, QImage& image, int pixelBytes, qint64 trailingLimit, RowThreads threads,
                   QRgb background)
{
    RowPipeline pipeline(io, image, pixelBytes, trailingLimit, background);
    return pipeline.run(threads);
}

} // namespace burgolan::png
