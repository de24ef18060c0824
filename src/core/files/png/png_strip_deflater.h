#pragma once
// Strips of a town's rows deflated as pieces of one zlib stream, each by a compressing thread
// that keeps its deflate state (and its thread) for the whole save. The rows come from the town
// image, or strip by strip from whoever makes them (a picture composed as it is written).
#include "core/files/bmp/town_rows.h"
#include "core/files/png/png_encoder.h"

#include <zlib.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace burgolan::png {

// One strip of rows on its way into the zlib stream.
struct Strip {
    std::vector<uchar> rows;       // each row: filter byte 0 ("none"), then red, green, blue
    std::vector<uchar> compressed; // raw deflate data ending on a byte boundary
    uLong adler = 1;               // Adler-32 of rows
    bool ok = false;
};

// Packs and deflates strips with one deflate state (zlib's or ISA-L's), reset for each strip and
// primed with the 32 KiB of rows before it, so strips deflated anywhere join into one stream.
class StripDeflater {
public:
    // `seen` (may be null) is shown each row of a strip once it is packed.
    StripDeflater(const QImage& town, const Compression& compression, const RowSeen* seen = nullptr);
    // Without a town: every strip comes with its rows (deflateRows).
    explicit StripDeflater(const Compression& compression);
    ~StripDeflater();
    StripDeflater(const StripDeflater&) = delete;
    StripDeflater& operator=(const StripDeflater&) = delete;

    // Rows top..top+count-1 into strip, ended with a sync flush or (last) the final block.
    // strip.ok is false when memory or a row could not be had. Never throws.
    void deflateStrip(int top, int count, bool last, Strip& strip) noexcept;
    // Every row of `rows` (32-bit pixels, alpha not written) into strip, primed with the end of
    // `before`: the packed rows that come before them (empty for the first strip).
    void deflateRows(const QImage& rows, const std::vector<uchar>& before, bool last, Strip& strip) noexcept;

private:
    struct IsalState;

    bool pack(int top, int count, std::vector<uchar>& into, bool show);
    void run(int top, int count, bool last, Strip& strip);
    void startDeflater();
    bool deflatePrimed(const std::vector<uchar>& primer, bool last, Strip& strip);
    // strip.rows deflated into strip.compressed, primed with `dictionary`.
    bool deflateZlib(const uchar* dictionary, std::size_t dictionaryBytes, bool last, Strip& strip);
    bool deflateIsal(const uchar* dictionary, std::size_t dictionaryBytes, bool last, Strip& strip);

    const QImage* town_;
    std::optional<TownRows> rows_;
    const Compression compression_;
    const RowSeen* seen_;
    z_stream z_{};
    bool zReady_ = false;
    std::unique_ptr<IsalState> isal_;
    std::vector<uchar> primer_;
};

// A StripDeflater on a thread of its own that lives as long as this object: post a strip, then
// take it. Where no thread can be started, post deflates on the calling thread.
class CompressingThread {
public:
    CompressingThread(const QImage& town, const Compression& compression, const RowSeen* seen = nullptr);
    // For strips posted with their rows (postRows).
    explicit CompressingThread(const Compression& compression);
    ~CompressingThread();
    CompressingThread(const CompressingThread&) = delete;
    CompressingThread& operator=(const CompressingThread&) = delete;

    void post(int top, int count, bool last);
    // Deflates `rows`, primed with the end of `before` (see StripDeflater::deflateRows).
    void postRows(QImage rows, std::vector<uchar> before, bool last);
    // Waits for the strip posted last; it stays valid until the next post.
    const Strip& take();

private:
    struct Job {
        int top = 0;
        int count = 0;
        bool last = false;
        QImage rows;               // the strip's own rows, when it brings them
        std::vector<uchar> before; // and the packed rows before them
    };
    void start();
    void post(Job job);
    void run(const Job& job);
    void loop();

    StripDeflater deflater_;
    Strip strip_;
    std::mutex mutex_;
    std::condition_variable changed_;
    Job job_;
    bool posted_ = false; // a job waits for the thread
    bool busy_ = false;   // posted or being deflated
    bool quit_ = false;
    std::thread thread_;
};

} // namespace burgolan::png
