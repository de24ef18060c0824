#include "core/files/png/png_row_writer.h"

#include "core/files/bmp/town_image.h"
#include "core/files/png/png_io.h"
#include "core/files/png/png_stream_parts.h"
#include "core/files/png/png_strip_deflater.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace burgolan::png {
namespace {

constexpr qint64 kStripBytes = qint64(4) << 20;
constexpr qint64 kWindowBytes = 32768;

bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

bool is32Bit(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
        || image.format() == QImage::Format_ARGB32_Premultiplied;
}

void copyRows(const QImage& from, int fromY, QImage& to, int toY, int count, int width)
{
    for (int i = 0; i < count; ++i)
        std::memcpy(to.scanLine(toY + i), from.constScanLine(fromY + i), std::size_t(width) * 4);
}

} // namespace

bool writePngRows(QIODevice& device, QSize size, const std::function<QImage(int y, int count)>& rows,
                  const Compression& compression, QString* error)
{
    const QString noMemory = QStringLiteral("There is not enough memory to write the picture.");
    if (!isValidTownSize(size.width(), size.height()))
        return fail(error, QStringLiteral("A picture of %1 x %2 pixels cannot be written.").arg(size.width()).arg(size.height()));
    try {
        PngIo io;
        io.device = &device;
        PngHandle handle(PngHandle::Direction::Write, io);
        if (!handle.ok())
            return fail(error, noMemory);
        png_structp png = handle.png();
        auto writeFailed = [&] {
            return fail(error, io.deviceFailed ? io.message : QStringLiteral("The PNG could not be written: %1").arg(io.message));
        };
        if (!writeHeader(png, handle.info(), size))
            return writeFailed();

        const int width = size.width();
        const int height = size.height();
        const qint64 rowBytes = 1 + qint64(width) * 3;
        const int stripRows = int(std::clamp<qint64>(kStripBytes / rowBytes, 1, height));
        const int strips = (height + stripRows - 1) / stripRows;
        // Rows of the strip before that prime the deflater's window, as writePng's strips are.
        const int primerRows = int((kWindowBytes + rowBytes - 1) / rowBytes);

        const std::vector<uchar> header = zlibHeader(compression);
        if (!writeChunk(png, "IDAT", header.data(), header.size()))
            return writeFailed();
        // Each compressing thread reads its own window: the primer rows, then the strip's. A
        // window is refilled only once its thread has handed back the strip before.
        QImage windows[2] = {QImage(width, 1, QImage::Format_RGB32), QImage(width, 1, QImage::Format_RGB32)};
        if (windows[0].isNull() || windows[1].isNull())
            return fail(error, noMemory);
        CompressingThread compressing[2] = {{windows[0], compression}, {windows[1], compression}};
        auto post = [&](int strip) {
            const int top = strip * stripRows;
            const int count = std::min(stripRows, height - top);
            const int primer = std::min(top, primerRows);
            const QImage made = rows(top, count);
            if (made.isNull() || made.width() < width || made.height() < count)
                return false;
            const QImage strip32 = is32Bit(made) ? made : made.convertToFormat(QImage::Format_RGB32);
            QImage window(width, primer + count, QImage::Format_RGB32);
            if (strip32.isNull() || window.isNull())
                return false;
            if (primer > 0) {
                const QImage& before = windows[(strip + 1) % 2];
                copyRows(before, before.height() - primer, window, 0, primer, width);
            }
            copyRows(strip32, 0, window, primer, count, width);
            windows[strip % 2] = window;
            compressing[strip % 2].post(primer, count, strip == strips - 1);
            return true;
        };
        if (!post(0))
            return fail(error, noMemory);
        uLong adler = 1;
        for (int strip = 0; strip < strips; ++strip) {
            // The next strip is made while this one is deflated.
            if (strip + 1 < strips) {
                if (strip > 0)
                    compressing[(strip + 1) % 2].take(); // its window is free once its strip is written
                if (!post(strip + 1)) {
                    compressing[strip % 2].take();
                    return fail(error, noMemory);
                }
            }
            const Strip& done = compressing[strip % 2].take();
            if (!done.ok)
                return fail(error, noMemory);
            adler = adler32_combine(adler, done.adler, z_off_t(done.rows.size()));
            if (!writeChunk(png, "IDAT", done.compressed.data(), done.compressed.size()))
                return writeFailed();
        }
        const uchar check[4] = {uchar(adler >> 24), uchar(adler >> 16), uchar(adler >> 8), uchar(adler)};
        if (!writeChunk(png, "IDAT", check, sizeof check) || !writeChunk(png, "IEND", nullptr, 0))
            return writeFailed();
        return true;
    } catch (const std::bad_alloc&) {
        return fail(error, noMemory);
    }
}

} // namespace burgolan::png
