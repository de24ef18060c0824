#include "core/files/png/png_io.h"

#include <cstring>

namespace burgolan::png {
namespace {

PngIo& ioOf(png_structp png)
{
    return *static_cast<PngIo*>(png_get_io_ptr(png));
}

[[noreturn]] void onError(png_structp png, png_const_charp message)
{
    auto* io = static_cast<PngIo*>(png_get_error_ptr(png));
    if (io->message.isEmpty())
        io->message = QString::fromLatin1(message);
    png_longjmp(png, 1);
}

// Warnings are about chunks the reader skips or tolerates; nothing the user can act on.
void onWarning(png_structp, png_const_charp) {}

bool readingImageData(png_structp png)
{
    constexpr png_uint_32 kImageData = 0x49444154; // "IDAT"
    return png_get_io_chunk_type(png) == kImageData
        && (png_get_io_state(png) & PNG_IO_MASK_LOC) == PNG_IO_CHUNK_DATA;
}

void readBytes(png_structp png, png_bytep data, size_t length)
{
    PngIo& io = ioOf(png);
    const png_bytep start = data;
    if (io.trailingImageData >= 0 && readingImageData(png)) {
        io.trailingImageData -= qint64(length);
        if (io.trailingImageData < 0)
            png_error(png, "its image data runs far past the last row");
    }
    qint64 left = qint64(length);
    while (left > 0) {
        const qint64 got = io.device->read(reinterpret_cast<char*>(data), left);
        if (got <= 0)
            break;
        data += got;
        left -= got;
    }
    if (left > 0) {
        io.deviceFailed = true;
        png_error(png, "The file ends before the picture does.");
    }
    if (length == sizeof io.chunkHeader)
        std::memcpy(io.chunkHeader, start, length);
}

// A short write (the disk filling up, a file size limit) is retried with the rest, so that the
// call that cannot write anything brings the system's reason with it.
void writeBytes(png_structp png, png_bytep data, size_t length)
{
    PngIo& io = ioOf(png);
    qint64 left = qint64(length);
    while (left > 0) {
        const qint64 written = io.device->write(reinterpret_cast<const char*>(data), left);
        if (written <= 0) {
            // No object with a destructor may be alive here: png_error leaves through longjmp.
            io.message = io.device->errorString();
            if (io.message.isEmpty() || io.message == QLatin1String("Unknown error"))
                io.message = QStringLiteral("The town could not be written completely.");
            io.deviceFailed = true;
            png_error(png, "write failed");
        }
        data += written;
        left -= written;
    }
}

void flushNothing(png_structp) {}

} // namespace

bool hasPngSignature(const char* head, qint64 size)
{
    return size >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(head), 0, 8) == 0;
}

PngHandle::PngHandle(Direction direction, PngIo& io) : direction_(direction)
{
    if (direction_ == Direction::Read) {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, &io, onError, onWarning);
        if (png_)
            png_set_read_fn(png_, &io, readBytes);
    } else {
        png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, &io, onError, onWarning);
        if (png_)
            png_set_write_fn(png_, &io, writeBytes, flushNothing);
    }
    if (png_)
        info_ = png_create_info_struct(png_);
}

PngHandle::~PngHandle()
{
    if (!png_)
        return;
    if (direction_ == Direction::Read)
        png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr);
    else
        png_destroy_write_struct(&png_, info_ ? &info_ : nullptr);
}

} // namespace burgolan::png
