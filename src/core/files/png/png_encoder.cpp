#include "core/files/png/png_encoder.h"

#include "core/files/bmp/town_image.h"
#include "core/files/png/png_io.h"
#include "core/files/png/png_stream_parts.h"
#include "core/files/png/png_strip_deflater.h"

#include <zlib.h>

#include <algorithm>
#include <new>
#include <vector>

namespace burgolan::png {
namespace {

constexpr qint64 kStripBytes = qint64(4) << 20;

bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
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
    const uchar check[4] = {uchar(adler >> 24), uchar(adler >> 16), uchar(adler >> 8), uchar(adler)};
    if (!writeChunk(png, "IDAT", check, sizeof check) || !writeChunk(png, "IEND", nullptr, 0))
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

} // namespace burgolan::png
