/*
 * Encodes random samples as a PNG in memory through libpng's writing calls. libpngFile prepares
 * the sample rows and the palette, write makes the libpng calls in the order they need, and a
 * callback gathers the output in a byte array. An error in libpng ends in an empty array.
 */
#include "support/core/libpng_files.h"

#include <QRandomGenerator>

#include <png.h>

#include <vector>

namespace burgolan::testing {
namespace {

int channelsOf(int colourType)
{
    switch (colourType) {
    case PNG_COLOR_TYPE_RGB:
        return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return 4;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    default:
        return 1;
    }
}

void appendBytes(png_structp png, png_bytep data, size_t length)
{
    // The I/O pointer is the array handed to png_set_write_fn, which has to outlive the writing.
    static_cast<QByteArray*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), qsizetype(length));
}

// Given a null flush function, libpng may fall back to one that treats the I/O pointer as a FILE.
void flushNothing(png_structp) {}

int filterFlag(int filter)
{
    // The filter is used as an index unchecked, so it must be 0 to 4.
    const int flags[] = {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG, PNG_FILTER_PAETH};
    return flags[filter];
}

// Only plain objects live here: libpng's errors come back through longjmp.
bool write(png_structp png, png_infop info, const LibpngKind& kind, int width, int height,
           std::vector<png_color>& palette, std::vector<png_bytep>& rows)
{
    // A libpng error in the calls below lands here a second time with a non-zero value. The
    // vectors belong to the caller, so they are still destroyed normally.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), kind.bitDepth, kind.colourType,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The palette has to be set before png_write_info, which writes it out.
    if (kind.colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
    png_set_filter(png, PNG_FILTER_TYPE_BASE, filterFlag(kind.filter));
    png_write_info(png, info);
    // Goes over the rows once per pass by itself when the picture is interlaced.
    png_write_image(png, rows.data());
    png_write_end(png, info);
    return true;
}

} // namespace

QByteArray libpngFile(const LibpngKind& kind, int width, int height, quint32 seed)
{
    QRandomGenerator random(seed);
    // Rounds the bits of a row up to whole bytes: 5 grey pixels of 1 bit need (5 + 7) / 8 = 1
    // byte.
    const std::size_t rowBytes = (std::size_t(width) * channelsOf(kind.colourType) * kind.bitDepth + 7) / 8;
    std::vector<png_byte> samples(rowBytes * std::size_t(height));
    for (png_byte& sample : samples)
        sample = png_byte(random.bounded(256));
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[std::size_t(y)] = samples.data() + rowBytes * std::size_t(y);
    // One entry for each value a sample of this depth can hold, so no random index falls outside:
    // 4 bits give 16.
    std::vector<png_color> palette(std::size_t(1) << kind.bitDepth);
    for (png_color& colour : palette)
        colour = {png_byte(random.bounded(256)), png_byte(random.bounded(256)), png_byte(random.bounded(256))};

    QByteArray bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    png_set_write_fn(png, &bytes, appendBytes, flushNothing);
    const bool written = write(png, info, kind, width, height, palette, rows);
    png_destroy_write_struct(&png, &info);
    return written ? bytes : QByteArray();
}

} // namespace burgolan::testing
