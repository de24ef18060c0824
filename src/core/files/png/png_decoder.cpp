#include "core/files/png/png_decoder.h"

#include "core/files/bmp/pages_ahead.h"
#include "core/files/bmp/town_image.h"
#include "core/files/over_background.h"
#include "core/files/png/png_io.h"
#include "core/files/png/png_row_pipeline.h"

#include <QtEndian>

#include <new>
#include <vector>

namespace burgolan::png {
namespace {

// Chunks that do not change the stored pixels. Skipping them keeps their contents (some are
// compressed and could inflate to any size) out of memory.
constexpr png_byte kSkippedChunks[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0"
                                      "pHYs\0sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";
constexpr int kSkippedChunkCount = 17;

// What the decoding step found, kept in plain fields: the step may leave through longjmp.
struct Header {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    int interlace = 0;
};

// 8-bit RGB and RGBA pictures without interlacing (what towns are saved as) have their rows
// read by our own pipeline, on two threads; libpng reads every other kind.
bool hasPlainRows(const Header& header, RowReader reader)
{
    return reader != RowReader::Libpng && Q_BYTE_ORDER == Q_LITTLE_ENDIAN && header.bitDepth == 8
        && header.interlace == PNG_INTERLACE_NONE
        && (header.colourType == PNG_COLOR_TYPE_RGB || header.colourType == PNG_COLOR_TYPE_RGB_ALPHA);
}

int plainPixelBytes(const Header& header)
{
    return header.colourType == PNG_COLOR_TYPE_RGB ? 3 : 4;
}

enum class Step { Decoded, PlainRowsNext, Failed, TooLarge, TooShort, NoMemory };

// Storage bytes the rows need before compression: a filter byte and the packed samples each.
qint64 filteredBytes(const Header& header, int channels)
{
    const qint64 rowBits = qint64(header.width) * channels * header.bitDepth;
    return qint64(header.height) * (1 + (rowBits + 7) / 8);
}

// Asks libpng for opaque 8-bit pixels in QRgb's byte order, whatever the file stores.
void requestRgb32(png_structp png, const Header& header)
{
    if (header.colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (header.colourType == PNG_COLOR_TYPE_GRAY && header.bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (header.bitDepth == 16)
        png_set_scale_16(png);
    if (header.colourType & PNG_COLOR_MASK_ALPHA)
        png_set_strip_alpha(png);
    if (!(header.colourType & PNG_COLOR_MASK_COLOR))
        png_set_gray_to_rgb(png);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_bgr(png); // blue, green, red, 0xff: a QRgb in memory
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
#else
    png_set_filler(png, 0xff, PNG_FILLER_BEFORE); // 0xff, red, green, blue
#endif
}

// Asks libpng for red, green, blue, alpha pixels of the file's own depth (8 or 16 bits a
// sample, 16-bit ones in the machine's byte order), a tRNS colour or palette made alpha.
void requestRgba(png_structp png, const Header& header)
{
    if (header.colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (header.colourType == PNG_COLOR_TYPE_GRAY && header.bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    png_set_tRNS_to_alpha(png);
    if (!(header.colourType & PNG_COLOR_MASK_COLOR))
        png_set_gray_to_rgb(png);
    if (header.bitDepth == 16 && Q_BYTE_ORDER == Q_LITTLE_ENDIAN)
        png_set_swap(png);
    png_set_add_alpha(png, header.bitDepth == 16 ? 0xffff : 0xff, PNG_FILLER_AFTER);
}

// Where the pixels of one of Adam7's passes lie (a picture without interlacing is one pass of
// every pixel): each png_read_row() of that pass fills only these places of the row it is given.
struct PassGrid {
    int firstColumn, columnStep, firstRow, rowStep;
};
constexpr PassGrid kWholeGrid = {0, 1, 0, 1};
constexpr PassGrid kAdam7[7] = {{0, 8, 0, 8}, {4, 8, 0, 8}, {0, 4, 4, 8}, {2, 4, 0, 4},
                                {0, 2, 2, 4}, {1, 2, 0, 2}, {0, 1, 1, 2}};

// Lays one row of a pass, as libpng left it in `rgba`, over the background into the town row.
void composePassRow(const uchar* rgba, int bitDepth, const PassGrid& grid, png_uint_32 y, QRgb* town, int width,
                    QRgb background)
{
    if (y < png_uint_32(grid.firstRow) || (y - png_uint_32(grid.firstRow)) % png_uint_32(grid.rowStep) != 0)
        return;
    if (bitDepth == 16)
        composeRgba64Row(reinterpret_cast<const quint16*>(rgba), town, width, background, grid.firstColumn,
                         grid.columnStep);
    else
        composeRgbaRow(rgba, town, width, background, grid.firstColumn, grid.columnStep);
}

// Runs libpng from the header to the end chunk. Only objects without destructors live in this
// frame while libpng runs: an error comes back here through longjmp.
Step decodeStep(png_structp png, png_infop info, PngIo& io, qint64 maxPixels, RowReader reader, QRgb background,
                Header& header, std::optional<QImage>& image, std::optional<PagesAhead>& ahead,
                std::vector<uchar>& passRow)
{
    if (setjmp(png_jmpbuf(png)))
        return Step::Failed;
    png_set_sig_bytes(png, 8);
    // Sides are checked below against the town size, with a message that says so.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks, kSkippedChunkCount);
    png_read_info(png, info);

    png_get_IHDR(png, info, &header.width, &header.height, &header.bitDepth, &header.colourType, &header.interlace,
                 nullptr, nullptr);
    if (!isValidTownSize(int(qMin<png_uint_32>(header.width, INT_MAX)), int(qMin<png_uint_32>(header.height, INT_MAX)))
        || qint64(header.width) * header.height > maxPixels)
        return Step::TooLarge;
    const qint64 storedBytes = filteredBytes(header, png_get_channels(png, info)); // before any conversion
    if (io.device->size() < storedBytes / kMaxDeflateRatio)
        return Step::TooShort;

    if (hasPlainRows(header, reader)) {
        image = allocateTownImage(int(header.width), int(header.height));
        if (!image)
            return Step::NoMemory;
        // The pages are faulted in ahead even beside the two row threads: the first touch of a
        // huge page zeroes 2 MiB, which after the machine has been idle takes the row-filling
        // thread most of a second on a 9999 x 9999 town; on a third thread it overlaps the
        // inflating (a 9999 x 9999 export on two cores: 1.2 s to 1.0 s from cold, and 0.93 to
        // 1.9 s back to back became 0.92 to 0.95 s).
        ahead.emplace(*image, PagesAhead::Order::TopDown);
        return Step::PlainRowsNext;
    }

    // Pictures with transparency come as red, green, blue and alpha into a row of their own,
    // laid over the background as each pass brings its pixels; the others straight into the town.
    const bool transparent = (header.colourType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    if (transparent)
        requestRgba(png, header);
    else
        requestRgb32(png, header);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const std::size_t pixelBytes = transparent ? 4 * std::size_t(png_get_bit_depth(png, info)) / 8 : 4;
    if (png_get_rowbytes(png, info) != std::size_t(header.width) * pixelBytes
        || (transparent && png_get_channels(png, info) != 4))
        png_error(png, "unexpected row layout");
    if (transparent)
        passRow.resize(png_get_rowbytes(png, info));

    image = allocateTownImage(int(header.width), int(header.height));
    if (!image)
        return Step::NoMemory;
    ahead.emplace(*image, PagesAhead::Order::TopDown);
    // Interlaced passes fill each row in turn; libpng keeps what earlier passes put there.
    const qint64 lastRowBytes = 2 * storedBytes / header.height;
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < header.height; ++y) {
            // libpng finishes the image data within the last row's call.
            if (pass == passes - 1 && y == header.height - 1)
                io.trailingImageData = lastRowBytes + kMaxTrailingImageData;
            auto* town = reinterpret_cast<QRgb*>(image->scanLine(int(y)));
            if (!transparent) {
                png_read_row(png, reinterpret_cast<png_bytep>(town), nullptr);
                continue;
            }
            png_read_row(png, passRow.data(), nullptr);
            composePassRow(passRow.data(), png_get_bit_depth(png, info), passes == 1 ? kWholeGrid : kAdam7[pass], y,
                           town, int(header.width), background);
        }
    }
    png_read_end(png, nullptr);
    return Step::Decoded;
}

DecodeResult decode(QIODevice& device, qint64 maxPixels, RowReader reader, QRgb background)
{
    char head[8];
    if (!device.seek(0) || !hasPngSignature(head, device.read(head, sizeof head)))
        return {Outcome::NotOurs, std::nullopt, {}};

    PngIo io;
    io.device = &device;
    PngHandle handle(PngHandle::Direction::Read, io);
    if (!handle.ok())
        return bmp::refused(bmp::noMemoryToRead());
    Header header;
    std::optional<QImage> image;
    std::optional<PagesAhead> ahead; // after image: stops before the pixels can go
    std::vector<uchar> passRow;
    switch (decodeStep(handle.png(), handle.info(), io, maxPixels, reader, background, header, image, ahead, passRow)) {
    case Step::Decoded:
        return {Outcome::Decoded, std::move(image), {}};
    case Step::PlainRowsNext: {
        const int pixelBytes = plainPixelBytes(header);
        const qint64 lastRowBytes = 2 * filteredBytes(header, pixelBytes) / header.height;
        const RowThreads threads = reader == RowReader::OneThread ? RowThreads::One : RowThreads::Two;
        if (readPlainRows(io, *image, pixelBytes, lastRowBytes + kMaxTrailingImageData, threads, background))
            return {Outcome::Decoded, std::move(image), {}};
        break;
    }
    case Step::TooLarge:
        return bmp::refused(bmp::tooLargeForTown(header.width, header.height));
    case Step::TooShort:
        return bmp::refused(QStringLiteral("The file is too short to hold a picture of %1 x %2 pixels.")
                           .arg(header.width).arg(header.height));
    case Step::NoMemory:
        return bmp::refused(bmp::noMemoryToRead());
    case Step::Failed:
        break;
    }
    if (io.deviceFailed)
        return bmp::refused(io.message);
    return bmp::refused(QStringLiteral("The PNG file is damaged: %1").arg(io.message));
}

} // namespace

DecodeResult decodePng(QIODevice& device, qint64 maxPixels, RowReader reader, QRgb background)
{
    return bmp::decodeOrRefuse([&] { return decode(device, maxPixels, reader, background); });
}

} // namespace burgolan::png
