#pragma once

#include <QByteArrayView>
#include <QRgb>
#include <QString>

#include <optional>
#include <vector>

namespace burgolan::bmp {

// How the pixel rows are stored.
enum class Encoding {
    Indexed,   // 1, 2, 4 or 8 bits per pixel into the palette
    Rgb24,     // blue, green, red bytes
    Masked16,  // 16-bit words split by channel masks
    Masked32,  // 32-bit words split by channel masks
    Rle8,      // run-length encoded 8-bit indices
    Rle4,      // run-length encoded 4-bit indices
};

// Everything the pixel decoder needs, taken from the headers and checked against the file size.
struct Layout {
    int width = 0;
    int height = 0;           // always positive
    bool topDown = false;     // first stored row is the top one
    int bitsPerPixel = 0;
    Encoding encoding = Encoding::Indexed;
    quint32 redMask = 0, greenMask = 0, blueMask = 0;
    quint32 alphaMask = 0;     // 32-bit pixels with transparency (an alpha mask in the header), else 0
    std::vector<QRgb> palette; // usable entries, at most 256
    qint64 pixelOffset = 0;    // where the rows start in the file
    qint64 rowBytes = 0;       // stored row length (uncompressed encodings)
    qint64 dataBytes = 0;      // bytes of pixel data the decoder may read
};

// Result of looking at the headers. Exactly one of: a layout, "not ours" (no BM signature, or
// a compression this reader leaves to Qt's readers: embedded JPEG/PNG, OS/2 Huffman and RLE24),
// or an error saying why the file is refused.
struct HeaderResult {
    std::optional<Layout> layout;
    bool notOurs = false;
    QString error;
};

// Header bytes parseBmpHeader wants to see (file header, largest info header, masks, palette).
inline constexpr qint64 kHeaderProbeBytes = 14 + 124 + 16 + 256 * 4;

// Parses the first bytes of a file of fileSize bytes. head holds the file's first
// min(fileSize, kHeaderProbeBytes) bytes. Nothing here allocates more than the palette.
HeaderResult parseBmpHeader(QByteArrayView head, qint64 fileSize);

} // namespace burgolan::bmp
