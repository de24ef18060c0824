#include "core/files/png/png_encoder.h"

#include "core/files/bmp/pixel_pack.h"
#include "core/files/bmp/town_image.h"
#include "core/files/png/png_io.h"
#include "core/files/png/png_stream_parts.h"
#include "core/files/png/png_strip_deflater.h"

#include <zlib.h>

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

namespace burgolan::png {
namespace {

constexpr qint64 kStripBytes = qint64(4) << 20;
constexpr int kMadeStripThreads = 3;

bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

// The stream's Adler-32 check and the closing chunk.
bool writeEnd(png_structp png, uLong adler)
{
    const uchar check[4] = {uchar(adler >> 24), uchar(adler >> 16), uchar(adler >> 8), uchar(adler)};
    return writeChunk(png, "IDAT", check, sizeof check) && writeChunk(png, "IEND", nullptr, 0);
}

bool writeStrips(png_structp png, const QImage& town, const Compression& compression, QString* error,
                 const PngIo& io, const RowSeen* seen)
{
    const QString noMemory = QStringLiteral("There is not enough memory to save the town.");
    auto writeFailed = [&] {
        return fail(error, io.deviceFailed ? io.message : QStringLiteral("The PNG could not be written: %1").arg(io.message));
    };
    const int height = town.height();
    const qint64 rowBytes = 1 + qint64(town.width()) * 3;
    const int stripRows = int(std::clamp<qint64>(kStripBytes / rowBytes, 1, height));
    const int strips = (height + stripRows - 1) / stripRows;

    const std::vector<uchar> header = zlibHeader(compression);
    if (!writeChunk(png, "IDAT", header.data(), header.size()))
        return writeFailed();
    // Two compressing threads take the strips in turn, each keeping its deflate state for the
    // whole save; this thread writes their strips in order.
    CompressingThread compressing[2] = {{town, compression, seen}, {town, compression, seen}};
    auto post = [&](int strip) {
        const int top = strip * stripRows;
        compressing[strip % 2].post(top, std::min(stripRows, height - top), strip == strips - 1);
    };
    for (int strip = 0; strip < std::min(strips, 2); ++strip)
        post(strip);
    uLong adler = 1;
    for (int strip = 0; strip < strips; ++strip) {
        const Strip& done = compressing[strip % 2].take();
        if (!done.ok)
            return fail(error, noMemory);
        adler = adler32_combine(adler, done.adler, z_off_t(done.rows.size()));
        if (!writeChunk(png, "IDAT", done.compressed.data(), done.compressed.size()))
            return writeFailed();
        if (strip + 2 < strips)
            post(strip + 2);
    }
    if (!writeEnd(png, adler))
        return writeFailed();
    return true;
}

// The rows of each strip asked for on this thread while the two compressing threads deflate
// the strips before it; the end of each strip's packed rows primes the next.
bool writeMadeStrips(png_structp png, QSize size, const RowStrips& makeRows, const Compression& compression,
                     QString* error, const PngIo& io)
{
    auto writeFailed = [&] {
        return fail(error, io.deviceFailed ? io.message : QStringLiteral("The PNG could not be written: %1").arg(io.message));
    };
    const int height = size.height();
    const qint64 rowBytes = 1 + qint64(size.width()) * 3;
    const int stripRows = int(std::clamp<qint64>(kStripBytes / rowBytes, 1, height));
    const int strips = (height + stripRows - 1) / stripRows;
    const int primerRows = int(std::min<qint64>(stripRows, (32768 + rowBytes - 1) / rowBytes));

    const std::vector<uchar> header = zlibHeader(compression);
    if (!writeChunk(png, "IDAT", header.data(), header.size()))
        return writeFailed();
    // More threads than a town's save has: the text these pictures go into (base64 in JSON) takes
    // longer to write than the PNG alone, and the deflating is made up for here.
    std::vector<std::unique_ptr<CompressingThread>> compressing;
    for (int i = 0; i < kMadeStripThreads; ++i)
        compressing.push_back(std::make_unique<CompressingThread>(compression));
    const int threads = kMadeStripThreads;
    std::vector<uchar> before; // the end of the strip last asked for, packed
    // A strip asked for, with the packed rows before it.
    struct Made {
        QImage rows;
        std::vector<uchar> before;
    };
    // Asks for strip `strip`; false when it does not come.
    auto make = [&](int strip, Made& made) {
        const int top = strip * stripRows;
        const int count = std::min(stripRows, height - top);
        made.rows = makeRows(top, count);
        if (made.rows.isNull())
            return fail(error, QStringLiteral("The picture's rows could not be made."));
        if (made.rows.width() != size.width() || made.rows.height() != count || made.rows.depth() != 32)
            return fail(error, QStringLiteral("The picture's rows are not of its size."));
        made.before = std::move(before);
        const int tail = std::min(primerRows, count);
        before.assign(std::size_t(rowBytes) * std::size_t(tail), 0);
        for (int i = 0; i < tail; ++i)
            packRgb24(reinterpret_cast<const QRgb*>(made.rows.constScanLine(count - tail + i)),
                      before.data() + rowBytes * i + 1, size.width());
        return true;
    };
    auto post = [&](int strip, Made& made) {
        compressing[std::size_t(strip % threads)]->postRows(std::move(made.rows), std::move(made.before),
                                                           strip == strips - 1);
    };
    for (int strip = 0; strip < std::min(strips, threads); ++strip) {
        Made made;
        if (!make(strip, made))
            return false;
        post(strip, made);
    }
    uLong adler = 1;
    for (int strip = 0; strip < strips; ++strip) {
        // The next strip for this thread is made while all of them are deflating.
        Made next;
        if (strip + threads < strips && !make(strip + threads, next))
            return false;
        const Strip& done = compressing[std::size_t(strip % threads)]->take();
        if (!done.ok)
            return fail(error, QStringLiteral("There is not enough memory to save the picture."));
        adler = adler32_combine(adler, done.adler, z_off_t(done.rows.size()));
        if (!writeChunk(png, "IDAT", done.compressed.data(), done.compressed.size()))
            return writeFailed();
        if (strip + threads < strips)
            post(strip + threads, next);
    }
    if (!writeEnd(png, adler))
        return writeFailed();
    return true;
}

} // namespace

Compression defaultCompression()
{
    return {2, 0, Deflater::Isal};
}

Compression compressionFor(PngSize size)
{
    return size == PngSize::Smaller ? Compression{6, Z_DEFAULT_STRATEGY} : defaultCompression();
}

bool writePng(QIODevice& device, const QImage& town, const Compression& compression, QString* error)
{
    return writePng(device, town, compression, error, RowSeen());
}

bool writePng(QIODevice& device, const QImage& town, const Compression& compression, QString* error,
              const RowSeen& seen)
{
    if (town.isNull() || !isValidTownSize(town.width(), town.height()))
        return fail(error, QStringLiteral("A town of %1 x %2 pixels cannot be saved.").arg(town.width()).arg(town.height()));
    try {
        PngIo io;
        io.device = &device;
        PngHandle handle(PngHandle::Direction::Write, io);
        if (!handle.ok())
            return fail(error, QStringLiteral("There is not enough memory to save the town."));
        if (!writeHeader(handle.png(), handle.info(), town.size()))
            return fail(error, io.deviceFailed ? io.message : QStringLiteral("The PNG could not be written: %1").arg(io.message));
        return writeStrips(handle.png(), town, compression, error, io, &seen);
    } catch (const std::bad_alloc&) {
        return fail(error, QStringLiteral("There is not enough memory to save the town."));
    }
}

bool writePng(QIODevice& device, QSize size, const RowStrips& strips, const Compression& compression,
              QString* error)
{
    if (!isValidTownSize(size.width(), size.height()))
        return fail(error, QStringLiteral("A picture of %1 x %2 pixels cannot be saved as PNG.").arg(size.width()).arg(size.height()));
    try {
        PngIo io;
        io.device = &device;
        PngHandle handle(PngHandle::Direction::Write, io);
        if (!handle.ok())
            return fail(error, QStringLiteral("There is not enough memory to save the picture."));
        if (!writeHeader(handle.png(), handle.info(), size))
            return fail(error, io.deviceFailed ? io.message : QStringLiteral("The PNG could not be written: %1").arg(io.message));
        return writeMadeStrips(handle.png(), size, strips, compression, error, io);
    } catch (const std::bad_alloc&) {
        return fail(error, QStringLiteral("There is not enough memory to save the picture."));
    }
}

} // namespace burgolan::png
