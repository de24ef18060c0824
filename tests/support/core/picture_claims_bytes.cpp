/*
 * Makes picture files in memory and rewrites the size fields of existing ones. The JPEG makers
 * share one routine that feeds generated rows to libjpeg, while the others go through Qt's writer
 * or assemble bytes directly. The claiming functions take their file by value, walk its segments,
 * directory entries or chunks to the size fields, and overwrite these in place without touching
 * the compressed data. They return an empty array when the field they need is not found.
 */
#include "support/core/picture_claims_bytes.h"

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace burgolan::testing {
namespace {

// Runs libjpeg's compressor over rows made by row(y, buffer); the file as bytes.
template <typename MakeRow>
QByteArray compressJpeg(int width, int height, int components, J_COLOR_SPACE space, int quality, bool progressive,
                        MakeRow makeRow, const std::vector<jpeg_scan_info>& script = {})
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The standard error manager ends the process on a fatal error, so no failure comes back to
    // the caller.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* memory = nullptr;
    unsigned long size = 0;
    // libjpeg allocates this buffer and replaces it as it grows; memory and size are final only
    // after jpeg_finish_compress.
    jpeg_mem_dest(&info, &memory, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    info.in_color_space = space;
    // Needs in_color_space set already, and resets the quality, so jpeg_set_quality has to follow
    // it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (progressive) {
        info.optimize_coding = TRUE;
        jpeg_simple_progression(&info);
    }
    if (!script.empty()) {
        info.optimize_coding = TRUE;
        // Only the pointer is kept, so the script must live until compression has finished.
        info.scan_info = script.data();
        info.num_scans = int(script.size());
    }
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(std::size_t(width) * std::size_t(components));
    while (info.next_scanline < info.image_height) {
        makeRow(int(info.next_scanline), row.data());
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char*>(memory), qsizetype(size));
    // The bytes were copied above; the buffer libjpeg allocated is left to the caller to free.
    std::free(memory);
    return bytes;
}

} // namespace

QByteArray qtPicture(const QImage& picture, const char* format, int quality, bool progressive)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    return writer.write(picture) ? bytes : QByteArray();
}

QByteArray cmykJpeg(int width, int height, int quality)
{
    return compressJpeg(width, height, 4, JCS_CMYK, quality, false, [width](int y, JSAMPLE* row) {
        for (int x = 0; x < width; ++x) {
            // Each ink is shifted by 61 so the four differ: at x = 1, y = 2 they are 13, 74, 135
            // and 196.
            for (int ink = 0; ink < 4; ++ink)
                row[x * 4 + ink] = JSAMPLE((x * 7 + y * 3 + ink * 61) % 256);
        }
    });
}

QByteArray flatGreyJpeg(int width, int height)
{
    return compressJpeg(width, height, 1, JCS_GRAYSCALE, 100, true,
                        [width](int, JSAMPLE* row) { std::fill(row, row + width, JSAMPLE(240)); });
}

QByteArray manyScanJpeg(int width, int height, int scans)
{
    // The DC of all three components first, then each AC coefficient of each component in its
    // own first scan and refinements, until the script is long enough.
    constexpr int kFirstBit = 9;
    std::vector<jpeg_scan_info> script;
    // The fields are the number of components, their indices, the first and last coefficient, then
    // the previous and the current bit position.
    script.push_back({3, {0, 1, 2, 0}, 0, 0, 0, 0});
    // The length is checked once per coefficient, which adds 3 x 10 scans, so the script can
    // overshoot: asking for 100 gives 121. It ends at 1891 however many are asked for.
    for (int k = 1; k <= 63 && int(script.size()) < scans; ++k) {
        for (int component = 0; component < 3; ++component) {
            script.push_back({1, {component, 0, 0, 0}, k, k, 0, kFirstBit});
            // Each refinement has to start at the bit where the last scan of that coefficient
            // stopped: 9 to 8, then 8 to 7, down to 0.
            for (int bit = kFirstBit; bit > 0; --bit)
                script.push_back({1, {component, 0, 0, 0}, k, k, bit, bit - 1});
        }
    }
    return compressJpeg(width, height, 3, JCS_RGB, 95, false, [width](int y, JSAMPLE* row) {
        for (int x = 0; x < width * 3; ++x)
            row[x] = JSAMPLE((x * 5 + y * 11) % 256);
    }, script);
}

QByteArray jpegClaiming(QByteArray jpeg, int width, int height)
{
    // Segments after the start marker: 0xFF, a marker byte, a two-byte length that counts itself.
    for (qsizetype at = 2; at + 9 <= jpeg.size();) {
        const auto marker = quint8(jpeg[at + 1]);
        // C4, C8 and CC lie in the range of the frame markers but do not start a frame.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // The height comes first, after marker, length and one byte of sample precision. Both
            // fields have 16 bits, so sizes above 65535 wrap.
            qToBigEndian(quint16(height), jpeg.data() + at + 5);
            qToBigEndian(quint16(width), jpeg.data() + at + 7);
            return jpeg;
        }
        // The length leaves out the two marker bytes: a segment with length 67 moves on by 69.
        at += 2 + qFromBigEndian<quint16>(jpeg.constData() + at + 2);
    }
    return {};
}

QByteArray tiffClaiming(QByteArray tiff, int width, int height)
{
    if (!tiff.startsWith("II*"))
        return {}; // Qt writes little-endian files
    const quint32 directory = qFromLittleEndian<quint32>(tiff.constData() + 4);
    const quint16 entries = qFromLittleEndian<quint16>(tiff.constData() + directory);
    int patched = 0;
    for (quint16 i = 0; i < entries; ++i) {
        // Entries of 12 bytes follow a two-byte count, so entry 1 begins 14 bytes into the
        // directory.
        char* entry = tiff.data() + directory + 2 + 12 * i;
        const quint16 tag = qFromLittleEndian<quint16>(entry);
        if (tag != 256 && tag != 257)
            continue;
        const quint32 value = quint32(tag == 256 ? width : height);
        // The entry's own type decides how wide the value is; a SHORT fills just the first two
        // bytes of the value field.
        if (qFromLittleEndian<quint16>(entry + 2) == 3) // SHORT
            qToLittleEndian(quint16(value), entry + 8);
        else
            qToLittleEndian(value, entry + 8);
        ++patched;
    }
    // Both the width and the height must have been found, else the claim would be half made.
    return patched == 2 ? tiff : QByteArray();
}

QByteArray webpClaiming(QByteArray webp, int width, int height)
{
    bool lossless = false;
    // Chunks begin after the 12-byte RIFF header, each with a four-byte type and a four-byte size.
    for (qsizetype at = 12; at + 8 <= webp.size();) {
        const QByteArray type = webp.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(webp.constData() + at + 4);
        char* data = webp.data() + at + 8;
        if (type == "VP8X") {
            // The canvas size is stored less one in three little-endian bytes: a width of 300
            // becomes 299, or 2B 01 00.
            const quint32 w = quint32(width - 1), h = quint32(height - 1);
            for (int b = 0; b < 3; ++b) {
                data[4 + b] = char(w >> (8 * b));
                data[7 + b] = char(h >> (8 * b));
            }
        } else if (type == "VP8L") {
            quint32 bits = qFromLittleEndian<quint32>(data + 1);
            // Width and height less one take 14 bits each, so they must be 1 to 16384. The top
            // four bits are kept as they were.
            bits = (bits & 0xF0000000u) | quint32(width - 1) | (quint32(height - 1) << 14);
            qToLittleEndian(bits, data + 1);
            lossless = true;
        }
        // Chunks are padded to an even length that the size does not count: size 5 moves on by 14.
        at += 8 + qsizetype(size + (size & 1));
    }
    // A changed VP8X canvas alone is not enough; without a VP8L chunk the result is empty.
    return lossless ? webp : QByteArray();
}

QByteArray gifClaiming(int width, int height)
{
    // The same four bytes serve as screen size and image size, so the two agree.
    QByteArray size(4, '\0');
    qToLittleEndian(quint16(width), size.data());
    qToLittleEndian(quint16(height), size.data() + 2);
    QByteArray gif("GIF89a");
    // The lengths are given because the literals contain zero bytes, which would otherwise end
    // them early.
    gif += size + QByteArray("\x80\x00\x00", 3) + QByteArray("\x00\x00\x00\xff\xff\xff", 6); // two colours
    gif += QByteArray("\x2c\x00\x00\x00\x00", 5) + size + QByteArray(1, '\0');                 // the image
    gif += QByteArray("\x02\x02\x44\x01\x00", 5);                                             // one pixel
    gif += ';';
    return gif;
}

} // namespace burgolan::testing
