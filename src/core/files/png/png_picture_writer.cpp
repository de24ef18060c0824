#include "core/files/png/png_picture_writer.h"

#include "core/files/convert_here.h"

#include "core/files/png/png_io.h"

#include <QBuffer>
#include <QImageWriter>

#include <zlib.h>

#include <new>
#include <vector>

namespace burgolan::png {
namespace {

// One deflate state a thread, reset for each picture: making one costs more than deflating a
// label's sheet.
class PictureDeflater {
public:
    PictureDeflater() { ready_ = deflateInit(&z_, Z_BEST_SPEED) == Z_OK; }
    ~PictureDeflater()
    {
        if (ready_)
            deflateEnd(&z_);
    }
    PictureDeflater(const PictureDeflater&) = delete;
    PictureDeflater& operator=(const PictureDeflater&) = delete;

    // `rows` as one zlib stream into `out`; false when it cannot be done.
    bool deflate(const std::vector<uchar>& rows, std::vector<uchar>& out)
    {
        if (!ready_ || deflateReset(&z_) != Z_OK)
            return false;
        out.resize(deflateBound(&z_, uLong(rows.size())));
        z_.next_in = const_cast<uchar*>(rows.data());
        z_.avail_in = uInt(rows.size());
        z_.next_out = out.data();
        z_.avail_out = uInt(out.size());
        if (::deflate(&z_, Z_FINISH) != Z_STREAM_END)
            return false;
        out.resize(out.size() - z_.avail_out);
        return true;
    }

private:
    z_stream z_{};
    bool ready_ = false;
};

// Each libpng call runs in a frame of its own holding nothing with a destructor: an error comes
// back through longjmp to the setjmp here.
bool writeChunks(png_structp png, png_infop info, QSize size, bool alpha, const std::vector<uchar>& imageData,
                 int pixelsPerMetre)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, png_uint_32(size.width()), png_uint_32(size.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (pixelsPerMetre > 0)
        png_set_pHYs(png, info, png_uint_32(pixelsPerMetre), png_uint_32(pixelsPerMetre), PNG_RESOLUTION_METER);
    png_write_info(png, info);
    png_write_chunk(png, reinterpret_cast<png_const_bytep>("IDAT"), imageData.data(), imageData.size());
    png_write_chunk(png, reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0);
    return true;
}

QByteArray qtPng(const QImage& picture, QString* error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (writer.write(picture))
        return bytes;
    if (error)
        *error = writer.errorString();
    return {};
}

QByteArray noMemory(QString* error)
{
    if (error)
        *error = QStringLiteral("There is not enough memory for the picture.");
    return {};
}

} // namespace

QByteArray encodePicturePng(const QImage& picture, QString* error)
{
    return encodePicturePng(picture, 0, error);
}

QByteArray encodePicturePng(const QImage& picture, int pixelsPerMetre, QString* error)
{
    const QImage::Format format = picture.format();
    // Other formats (a list's indexed bitmaps) keep what Qt's writer makes of them.
    if (picture.isNull() || (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32
                             && format != QImage::Format_ARGB32_Premultiplied))
        return qtPng(picture, error);
    try {
        // Red, green, blue (and straight alpha) bytes are a PNG row's own order.
        const bool alpha = format != QImage::Format_RGB32;
        const QImage bytes = convertHere(picture, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
        if (bytes.isNull())
            return noMemory(error);
        const std::size_t rowBytes = std::size_t(picture.width()) * (alpha ? 4 : 3);
        std::vector<uchar> rows((1 + rowBytes) * std::size_t(picture.height()));
        for (int y = 0; y < picture.height(); ++y) {
            uchar* row = rows.data() + (1 + rowBytes) * std::size_t(y);
            row[0] = 0; // filter "none"
            std::copy_n(bytes.constScanLine(y), rowBytes, row + 1);
        }
        thread_local PictureDeflater deflater;
        std::vector<uchar> imageData;
        if (!deflater.deflate(rows, imageData))
            return noMemory(error);

        QByteArray file;
        QBuffer buffer(&file);
        buffer.open(QIODevice::WriteOnly);
        PngIo io;
        io.device = &buffer;
        PngHandle handle(PngHandle::Direction::Write, io);
        if (!handle.ok())
            return noMemory(error);
        if (writeChunks(handle.png(), handle.info(), picture.size(), alpha, imageData, pixelsPerMetre))
            return file;
        if (error)
            *error = io.message;
    } catch (const std::bad_alloc&) {
        return noMemory(error);
    }
    return {};
}

} // namespace burgolan::png
