#include "core/files/png/png_stream_parts.h"

namespace burgolan::png {
namespace {

constexpr png_uint_32 kPixelsPerMetre = 3780; // 96 pixels per inch, as the BMP writer says

} // namespace

bool writeHeader(png_structp png, png_infop info, QSize size)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, png_uint_32(size.width()), png_uint_32(size.height()), 8, PNG_COLOR_TYPE_RGB,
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

std::vector<uchar> zlibHeader(const Compression& compression)
{
    const int level = compression.deflater == Deflater::Isal ? 1 : compression.level;
    const int hint = level <= 1 ? 0 : level <= 5 ? 1 : level == 6 ? 2 : 3;
    const int cmf = 0x78;
    int flg = hint << 6;
    flg += 31 - (cmf * 256 + flg) % 31;
    return {uchar(cmf), uchar(flg)};
}

} // namespace burgolan::png
