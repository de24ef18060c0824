#include "core/files/png/png_picture_writer.h"

#include "core/files/png/png_io.h"

#include <QBuffer>
#include <QImageWriter>

#include <zlib.h>

#include <new>

namespace burgolan::png {
namespace {

// Each libpng call runs in a frame of its own holding nothing with a destructor: an error comes
// back through longjmp to the setjmp here.
bool writeRows(png_structp png, png_infop info, const QImage& picture, bool alpha)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, png_uint_32(picture.width()), png_uint_32(picture.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    // A QRgb is B, G, R, A in memory on little-endian machines, A, R, G, B on big-endian ones.
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian)
        png_set_bgr(png);
    else
        png_set_swap_alpha(png);
    if (!alpha)
        png_set_filler(png, 0, QSysInfo::ByteOrder == QSysInfo::LittleEndian ? PNG_FILLER_AFTER : PNG_FILLER_BEFORE);
    for (int y = 0; y < picture.height(); ++y)
        png_write_row(png, picture.constScanLine(y));
    png_write_end(png, info);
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

} // namespace

QByteArray encodePicturePng(const QImage& picture, QString* error)
{
    const QImage::Format format = picture.format();
    // Other formats (a list's indexed bitmaps) keep what Qt's writer makes of them.
    if (picture.isNull() || (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32
                             && format != QImage::Format_ARGB32_Premultiplied))
        return qtPng(picture, error);
    try {
        const bool alpha = format != QImage::Format_RGB32;
        const QImage straight = format == QImage::Format_ARGB32_Premultiplied
                                    ? picture.convertToFormat(QImage::Format_ARGB32)
                                    : picture;
        if (straight.isNull()) {
            if (error)
                *error = QStringLiteral("There is not enough memory for the picture.");
            return {};
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        PngIo io;
        io.device = &buffer;
        PngHandle handle(PngHandle::Direction::Write, io);
        if (handle.ok() && writeRows(handle.png(), handle.info(), straight, alpha))
            return bytes;
        if (error)
            *error = handle.ok() ? io.message : QStringLiteral("There is not enough memory for the picture.");
    } catch (const std::bad_alloc&) {
        if (error)
            *error = QStringLiteral("There is not enough memory for the picture.");
    }
    return {};
}

} // namespace burgolan::png
