#include "support/core/png_bytes.h"

#include <QBuffer>
#include <QtEndian>

#include <array>

namespace burgolan::testing {
namespace {

quint32 crc32Of(const QByteArray& bytes)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes)
        crc = table[(crc ^ quint8(byte)) & 0xff] ^ (crc >> 8);
    return crc ^ 0xffffffffu;
}

QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

} // namespace

QByteArray pngChunk(const char* type, const QByteArray& data, bool wrongCrc)
{
    const QByteArray typed = QByteArray(type, 4) + data;
    return bigEndian32(quint32(data.size())) + typed + bigEndian32(crc32Of(typed) ^ (wrongCrc ? 1u : 0u));
}

QByteArray pngHeader(quint32 width, quint32 height, int bitDepth, int colourType)
{
    QByteArray data = bigEndian32(width) + bigEndian32(height);
    data += char(bitDepth);
    data += char(colourType);
    data += QByteArray(3, '\0'); // deflate, adaptive filters, not interlaced
    return pngChunk("IHDR", data);
}

QByteArray pngFile(const QByteArray& chunks)
{
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunks;
}

QByteArray zlibData(const QByteArray& rows)
{
    return qCompress(rows, 9).mid(4); // qCompress puts the length before zlib's own format
}

QByteArray plainRgbPng(int width, int height, int storedRows)
{
    QByteArray row(1 + 3 * width, char(0x60));
    row[0] = 0; // no filter
    return pngFile(pngHeader(quint32(width), quint32(height)) + pngChunk("IDAT", zlibData(row.repeated(storedRows)))
                   + pngChunk("IEND", {}));
}

QByteArray qtPng(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

} // namespace burgolan::testing
