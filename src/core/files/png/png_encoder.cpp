#include "core/files/png/png_encoder.h"

#include "core/files/bmp/pixel_pack.h"
#include "core/files/bmp/town_image.h"
#include "core/files/bmp/town_rows.h"
#include "core/files/png/png_io.h"
#include "core/side_by_side.h"

#include <zlib.h>

#include <algorithm>
#include <new>
#include <vector>

namespace burgolan::png {
namespace {

constexpr png_uint_32 kPixelsPerMetre = 3780; // 96 pixels per inch, as the BMP writer says
constexpr qint64 kStripBytes = qint64(4) << 20;
constexpr std::size_t kWindowBytes = 32768;

// One strip of rows on its way into the zlib stream.
struct Strip {
    std::vector<uchar> rows;       // each row: filter byte 0 ("none"), then red, green, blue
    std::vector<uchar> compressed; // raw deflate data ending on a byte boundary
    uLong adler = 1;               // Adler-32 of rows
    bool ok = false;
};

// Each libpng call runs in a frame of its own holding nothing with a destructor: an error comes
// back through longjmp to the setjmp here.
bool writeHeader(png_structp png, png_infop info, const QImage& town)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, png_uint_32(town.width()), png_uint_32(town.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, kPixelsPerMetre, kPixelsPerMetre, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    return true;
}

bool writeChunk(png_structp png, const char* type, const uchar* data, std::size_t size)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_write_chunk(png, reinterpret_cast<png_const_bytep>(type), data, size);
    return true;
}

// Rows top..top+count-1 in PNG's unfiltered form. False when a row cannot be had (no memory).
bool packStrip(TownRows& rows, int top, int count, int width, Strip& strip)
{
    const std::size_t rowBytes = 1 + std::size_t(width) * 3;
    strip.rows.resize(rowBytes * std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const QRgb* row = rows.row(top + i);
        if (!row)
            return false;
        uchar* out = strip.rows.data() + rowBytes * std::size_t(i);
        out[0] = 0;
        packRgb24(row, out + 1, width);
    }
    return true;
}

// Deflates a strip as a continuation of the stream: primed with the bytes before it, ended with
// a sync flush (or, for the last strip, the final block) so the pieces join into one stream.
void deflateStrip(Strip& strip, const uchar* before, std::size_t beforeBytes, bool last, const Compression& compression)
{
    strip.ok = false;
    strip.adler = adler32(1, strip.rows.data(), uInt(strip.rows.size()));
    z_stream z{};
    if (deflateInit2(&z, compression.level, Z_DEFLATED, -15, 8, compression.strategy) != Z_OK)
        return;
    if (beforeBytes > 0)
        deflateSetDictionary(&z, before, uInt(beforeBytes));
    // The bound covers a finished stream; a sync flush adds at most an empty stored block.
    strip.compressed.resize(deflateBound(&z, uLong(strip.rows.size())) + 16);
    z.next_in = strip.rows.data();
    z.avail_in = uInt(strip.rows.size());
    z.next_out = strip.compressed.data();
    z.avail_out = uInt(strip.compressed.size());
    const int result = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    strip.ok = z.avail_in == 0 && (last ? result == Z_STREAM_END : result == Z_OK);
    strip.compressed.resize(z.total_out);
    deflateEnd(&z);
}

// deflateStrip for either thread, which must not throw: without memory the strip is not ok.
void deflateStripOrFail(Strip& strip, const uchar* before, std::size_t beforeBytes, bool last,
                        const Compression& compression) noexcept
{
    try {
        deflateStrip(strip, before, beforeBytes, last, compression);
    } catch (const std::bad_alloc&) {
        strip.ok = false;
    }
}

// zlib's two header bytes for a stream of 32 KiB windows, with the level as a hint.
std::vector<uchar> zlibHeader(int level)
{
    const int hint = level <= 1 ? 0 : level <= 5 ? 1 : level == 6 ? 2 : 3;
    const int cmf = 0x78;
    int flg = hint << 6;
    flg += 31 - (cmf * 256 + flg) % 31;
    return {uchar(cmf), uchar(flg)};
}

bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

bool writeStrips(png_structp png, const QImage& town, const Compression& compression, QString* error,
                 const PngIo& io)
{
    const QString noMemory = QStringLiteral("There is not enough memory to save the town.");
    auto writeFailed = [&] {
        return fail(error, io.deviceFailed ? io.message : QStringLiteral("The PNG could not be written: %1").arg(io.message));
    };
    const int width = town.width();
    const int height = town.height();
    const qint64 rowBytes = 1 + qint64(width) * 3;
    const int stripRows = int(std::clamp<qint64>(kStripBytes / rowBytes, 1, height));
    TownRows rows(town);

    const std::vector<uchar> header = zlibHeader(compression.level);
    if (!writeChunk(png, "IDAT", header.data(), header.size()))
        return writeFailed();
    Strip pair[2];
    std::vector<uchar> tail; // the last bytes of the rows already compressed
    uLong adler = 1;
    for (int top = 0; top < height;) {
        // Two strips: the first on a thread of its own (where one can be had), the second here.
        int count[2] = {0, 0};
        for (int s = 0; s < 2 && top < height; ++s) {
            count[s] = std::min(stripRows, height - top);
            if (!packStrip(rows, top, count[s], width, pair[s]))
                return fail(error, noMemory);
            top += count[s];
        }
        const bool lastIsSecond = count[1] > 0;
        const bool endsHere = top >= height;
        // Without a second thread both strips are deflated here, one after the other.
        runSideBySide(
            [&] { deflateStripOrFail(pair[0], tail.data(), tail.size(), endsHere && !lastIsSecond, compression); },
            [&] {
                if (!lastIsSecond)
                    return;
                const std::size_t primer = std::min(kWindowBytes, pair[0].rows.size());
                deflateStripOrFail(pair[1], pair[0].rows.data() + pair[0].rows.size() - primer, primer, endsHere, compression);
            });
        for (int s = 0; s < (lastIsSecond ? 2 : 1); ++s) {
            Strip& strip = pair[s];
            if (!strip.ok)
                return fail(error, noMemory);
            adler = adler32_combine(adler, strip.adler, z_off_t(strip.rows.size()));
            if (!writeChunk(png, "IDAT", strip.compressed.data(), strip.compressed.size()))
                return writeFailed();
        }
        const Strip& last = pair[lastIsSecond ? 1 : 0];
        const std::size_t keep = std::min(kWindowBytes, last.rows.size());
        tail.assign(last.rows.end() - std::ptrdiff_t(keep), last.rows.end());
    }
    const uchar check[4] = {uchar(adler >> 24), uchar(adler >> 16), uchar(adler >> 8), uchar(adler)};
    if (!writeChunk(png, "IDAT", check, sizeof check) || !writeChunk(png, "IEND", nullptr, 0))
        return writeFailed();
    return true;
}

} // namespace

Compression defaultCompression()
{
    return {1, Z_DEFAULT_STRATEGY};
}

bool writePng(QIODevice& device, const QImage& town, const Compression& compression, QString* error)
{
    if (town.isNull() || !isValidTownSize(town.width(), town.height()))
        return fail(error, QStringLiteral("A town of %1 x %2 pixels cannot be saved.").arg(town.width()).arg(town.height()));
    try {
        PngIo io;
        io.device = &device;
        PngHandle handle(PngHandle::Direction::Write, io);
        if (!handle.ok())
            return fail(error, QStringLiteral("There is not enough memory to save the town."));
        if (!writeHeader(handle.png(), handle.info(), town))
            return fail(error, io.deviceFailed ? io.message : QStringLiteral("The PNG could not be written: %1").arg(io.message));
        return writeStrips(handle.png(), town, compression, error, io);
    } catch (const std::bad_alloc&) {
        return fail(error, QStringLiteral("There is not enough memory to save the town."));
    }
}

} // namespace burgolan::png
