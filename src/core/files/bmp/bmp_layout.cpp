#include "core/files/bmp/bmp_layout.h"

#include "core/files/bmp/bmp_decoder.h"
#include "core/files/bmp/town_image.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace burgolan::bmp {
namespace {

enum Compression : quint32 {
    BiRgb = 0, BiRle8 = 1, BiRle4 = 2, BiBitfields = 3, BiJpeg = 4, BiPng = 5, BiAlphaBitfields = 6,
};

// Little-endian reads that treat bytes past the end of head as missing.
class HeadReader {
public:
    explicit HeadReader(QByteArrayView head) : head_(head) {}
    bool has(qint64 offset, qint64 count) const { return offset >= 0 && offset + count <= head_.size(); }
    quint32 u16(qint64 offset) const { return byte(offset) | byte(offset + 1) << 8; }
    quint32 u32(qint64 offset) const { return u16(offset) | u16(offset + 2) << 16; }
    qint32 i32(qint64 offset) const { return qint32(u32(offset)); }
    quint32 byte(qint64 offset) const { return quint8(head_[offset]); }

private:
    QByteArrayView head_;
};

HeaderResult refuse(const QString& why)
{
    HeaderResult result;
    result.error = why;
    return result;
}

HeaderResult notOurs()
{
    HeaderResult result;
    result.notOurs = true;
    return result;
}

bool isContiguous(quint32 mask)
{
    if (mask == 0)
        return true;
    const quint32 shifted = mask >> std::countr_zero(mask);
    return (shifted & (shifted + 1)) == 0;
}

// Colour masks must each be one run of bits, not overlap, fit in the pixel and leave no colour
// channel empty (a picture with no blue at all is a damaged header, not a design).
QString checkMasks(quint32 red, quint32 green, quint32 blue, quint32 alpha, int bitsPerPixel)
{
    if (red == 0 || green == 0 || blue == 0)
        return QStringLiteral("A colour mask of the picture is empty.");
    const quint64 limit = bitsPerPixel == 32 ? 0xffffffffull : (1ull << bitsPerPixel) - 1;
    for (quint32 mask : {red, green, blue, alpha}) {
        if (!isContiguous(mask) || mask > limit)
            return QStringLiteral("A colour mask of the picture is not valid.");
    }
    if ((red & green) || (red & blue) || (green & blue) || ((red | green | blue) & alpha))
        return QStringLiteral("The colour masks of the picture overlap.");
    return {};
}

// Pixel densities are not used, but a pixel tens of thousands of times taller than wide only
// comes from a damaged header.
bool densitiesPlausible(qint32 xPerMetre, qint32 yPerMetre)
{
    if (xPerMetre < 0 || yPerMetre < 0)
        return false;
    if (xPerMetre == 0 || yPerMetre == 0)
        return true;
    constexpr qint64 kMaxRatio = 100;
    return qint64(xPerMetre) <= kMaxRatio * yPerMetre && qint64(yPerMetre) <= kMaxRatio * xPerMetre;
}

bool isKnownHeaderSize(quint32 size)
{
    switch (size) {
    case 12: case 16: case 40: case 52: case 56: case 64: case 108: case 124:
        return true;
    default:
        return false;
    }
}

} // namespace

HeaderResult parseBmpHeader(QByteArrayView head, qint64 fileSize)
{
    const HeadReader in(head);
    if (!in.has(0, 2) || head[0] != 'B' || head[1] != 'M')
        return notOurs();
    if (!in.has(0, 18))
        return refuse(QStringLiteral("The file ends inside its header."));

    const qint64 declaredFileSize = in.u32(2);
    const qint64 declaredOffset = in.u32(10);
    const quint32 headerSize = in.u32(14);
    if (!isKnownHeaderSize(headerSize))
        return refuse(QStringLiteral("The picture header has an unknown size (%1 bytes).").arg(headerSize));
    if (!in.has(14, headerSize))
        return refuse(QStringLiteral("The file ends inside its header."));
    // Some OS/2 writers store a header size here; a value past the end means a cut-off file.
    if (declaredFileSize > fileSize)
        return refuse(QStringLiteral("The file is shorter than its header says."));

    const bool os2v1 = headerSize == 12;
    const bool os2v2 = headerSize == 16 || headerSize == 64;
    qint64 width, height;
    quint32 planes, bitsPerPixel, compression = BiRgb, imageSize = 0, coloursUsed = 0;
    qint32 xDensity = 0, yDensity = 0;
    if (os2v1) {
        width = in.u16(18);
        height = in.u16(20);
        planes = in.u16(22);
        bitsPerPixel = in.u16(24);
    } else {
        width = in.i32(18);
        height = in.i32(22);
        planes = in.u16(26);
        bitsPerPixel = in.u16(28);
        if (headerSize >= 40) {
            compression = in.u32(30);
            imageSize = in.u32(34);
            xDensity = in.i32(38);
            yDensity = in.i32(42);
            coloursUsed = in.u32(46);
        }
    }

    // Compressions this reader leaves to Qt's image readers.
    if (compression == BiJpeg || compression == BiPng)
        return notOurs();
    if (os2v2 && (compression == 3 || compression == 4)) // OS/2 Huffman 1D and RLE24
        return notOurs();

    if (planes != 1)
        return refuse(QStringLiteral("The picture has %1 colour planes; only 1 is valid.").arg(planes));
    const bool topDown = height < 0;
    height = std::llabs(height);
    if (width < 1 || height < 1)
        return refuse(QStringLiteral("The picture size %1 x %2 is not valid.").arg(width).arg(height));
    if (width > kMaxTownSide || height > kMaxTownSide)
        return refuse(tooLargeForTown(width, height));
    if (!densitiesPlausible(xDensity, yDensity))
        return refuse(QStringLiteral("The pixel density in the picture header is not plausible."));

    Layout layout;
    layout.width = int(width);
    layout.height = int(height);
    layout.topDown = topDown;
    layout.bitsPerPixel = int(bitsPerPixel);

    // Which pixel encoding, and where the colour masks are.
    qint64 masksAfterHeader = 0;
    switch (compression) {
    case BiRgb:
        switch (bitsPerPixel) {
        case 1: case 2: case 4: case 8: layout.encoding = Encoding::Indexed; break;
        case 16: layout.encoding = Encoding::Masked16; break;
        case 24: layout.encoding = Encoding::Rgb24; break;
        case 32: layout.encoding = Encoding::Masked32; break;
        default:
            return refuse(QStringLiteral("Pictures with %1 bits per pixel are not supported.").arg(bitsPerPixel));
        }
        if (bitsPerPixel == 16) {
            layout.redMask = 0x7c00; layout.greenMask = 0x03e0; layout.blueMask = 0x001f;
        } else if (bitsPerPixel == 32) {
            layout.redMask = 0xff0000; layout.greenMask = 0xff00; layout.blueMask = 0xff;
        }
        break;
    case BiBitfields:
    case BiAlphaBitfields: {
        if (bitsPerPixel != 16 && bitsPerPixel != 32)
            return refuse(QStringLiteral("Colour masks with %1 bits per pixel are not valid.").arg(bitsPerPixel));
        layout.encoding = bitsPerPixel == 16 ? Encoding::Masked16 : Encoding::Masked32;
        const bool withAlpha = compression == BiAlphaBitfields || headerSize >= 56;
        if (headerSize < 52)
            masksAfterHeader = withAlpha ? 16 : 12;
        if (!in.has(54, withAlpha ? 16 : 12))
            return refuse(QStringLiteral("The file ends inside its colour masks."));
        layout.redMask = in.u32(54);
        layout.greenMask = in.u32(58);
        layout.blueMask = in.u32(62);
        const quint32 alphaMask = withAlpha ? in.u32(66) : 0;
        const QString maskError = checkMasks(layout.redMask, layout.greenMask, layout.blueMask, alphaMask,
                                             int(bitsPerPixel));
        if (!maskError.isEmpty())
            return refuse(maskError);
        if (bitsPerPixel == 32)
            layout.alphaMask = alphaMask;
        break;
    }
    case BiRle8:
    case BiRle4:
        if (bitsPerPixel != (compression == BiRle8 ? 8u : 4u))
            return refuse(QStringLiteral("The run-length encoding does not match %1 bits per pixel.").arg(bitsPerPixel));
        if (topDown)
            return refuse(QStringLiteral("A run-length encoded picture cannot be stored top-down."));
        layout.encoding = compression == BiRle8 ? Encoding::Rle8 : Encoding::Rle4;
        break;
    default:
        return refuse(QStringLiteral("The picture uses an unknown compression (%1).").arg(compression));
    }

    // The palette: entries of 3 bytes in OS/2 1.x files, 4 bytes otherwise.
    const qint64 paletteStart = 14 + qint64(headerSize) + masksAfterHeader;
    const qint64 entryBytes = os2v1 ? 3 : 4;
    const bool indexed = bitsPerPixel <= 8;
    qint64 declaredEntries = coloursUsed;
    if (indexed && declaredEntries == 0)
        declaredEntries = qint64(1) << bitsPerPixel;
    if (paletteStart + declaredEntries * entryBytes > fileSize)
        return refuse(QStringLiteral("The palette reaches past the end of the file."));
    const qint64 pixelOffset = declaredOffset != 0 ? declaredOffset : paletteStart + declaredEntries * entryBytes;
    if (pixelOffset < paletteStart)
        return refuse(QStringLiteral("The pixel data starts inside the picture header."));
    if (indexed) {
        // A palette cut short by the pixel data keeps the entries before it.
        const qint64 fitting = (pixelOffset - paletteStart) / entryBytes;
        const qint64 usable = std::min({declaredEntries, fitting, qint64(1) << bitsPerPixel});
        if (usable < 1)
            return refuse(QStringLiteral("The picture has no palette."));
        if (!in.has(paletteStart, usable * entryBytes))
            return refuse(QStringLiteral("The file ends inside its palette."));
        layout.palette.reserve(std::size_t(usable));
        for (qint64 i = 0; i < usable; ++i) {
            const qint64 at = paletteStart + i * entryBytes;
            layout.palette.push_back(qRgb(int(in.byte(at + 2)), int(in.byte(at + 1)), int(in.byte(at))));
        }
    }

    // The pixel data must be in the file before anything is allocated for it.
    layout.pixelOffset = pixelOffset;
    const qint64 available = fileSize - pixelOffset;
    if (available <= 0)
        return refuse(QStringLiteral("The file holds no pixel data."));
    if (imageSize > available)
        return refuse(QStringLiteral("The header claims more pixel data than the file holds."));
    if (layout.encoding == Encoding::Rle8 || layout.encoding == Encoding::Rle4) {
        layout.dataBytes = imageSize != 0 ? imageSize : available;
    } else {
        layout.rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
        layout.dataBytes = layout.rowBytes * height;
        if (layout.dataBytes > available)
            return refuse(QStringLiteral("The file is shorter than its pixel data (%1 of %2 bytes).")
                              .arg(available).arg(layout.dataBytes));
    }

    HeaderResult result;
    result.layout = std::move(layout);
    return result;
}

} // namespace burgolan::bmp
