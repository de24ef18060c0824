#include "core/files/bmp/bmp_rows.h"

#include "core/files/bmp/pixel_pack.h"
#include "core/files/over_background.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>

namespace burgolan::bmp {
namespace {

constexpr QRgb kOpaque = 0xff000000u;

inline quint32 load32(const uchar* p)
{
    quint32 v;
    std::memcpy(&v, p, 4);
    return qFromLittleEndian(v);
}

} // namespace

RowDecoder::Channel RowDecoder::makeChannel(quint32 mask)
{
    Channel channel;
    channel.mask = mask;
    const int low = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    // Channels wider than 16 bits lose their lowest bits first; the table stays small.
    const int kept = std::min(bits, 16);
    channel.shift = low + (bits - kept);
    const quint32 top = (quint32(1) << kept) - 1;
    channel.scale.resize(std::size_t(top) + 1);
    for (quint32 v = 0; v <= top; ++v)
        channel.scale[v] = quint8((quint64(v) * 255 + top / 2) / top);
    return channel;
}

RowDecoder::RowDecoder(const Layout& layout, QRgb background) : layout_(layout), background_(background)
{
    paletteSize_ = int(std::min<std::size_t>(layout.palette.size(), 256));
    for (int i = 0; i < paletteSize_; ++i)
        palette_[std::size_t(i)] = layout.palette[std::size_t(i)] | kOpaque;

    if (layout.encoding == Encoding::Masked16 || layout.encoding == Encoding::Masked32) {
        red_ = makeChannel(layout.redMask);
        green_ = makeChannel(layout.greenMask);
        blue_ = makeChannel(layout.blueMask);
    }
    if (layout.encoding == Encoding::Masked32 && layout.alphaMask != 0)
        alpha_ = makeChannel(layout.alphaMask);
    if (layout.encoding == Encoding::Masked16) {
        words16_.resize(65536);
        for (quint32 w = 0; w < 65536; ++w) {
            words16_[w] = kOpaque | quint32(red_.scale[(w & red_.mask) >> red_.shift]) << 16
                | quint32(green_.scale[(w & green_.mask) >> green_.shift]) << 8
                | blue_.scale[(w & blue_.mask) >> blue_.shift];
        }
    }
    plain32_ = layout.encoding == Encoding::Masked32 && layout.redMask == 0xff0000u
        && layout.greenMask == 0xff00u && layout.blueMask == 0xffu && layout.alphaMask == 0;
}

bool RowDecoder::decode(const uchar* src, QRgb* dst) const
{
    const int width = layout_.width;
    switch (layout_.encoding) {
    case Encoding::Indexed:
        return decodeIndexed(src, dst);
    case Encoding::Rgb24:
        unpackBgr24(src, dst, width);
        return true;
    case Encoding::Masked16:
        for (int x = 0; x < width; ++x)
            dst[x] = words16_[quint32(src[2 * x]) | quint32(src[2 * x + 1]) << 8];
        return true;
    case Encoding::Masked32:
        decodeMasked32(src, dst);
        return true;
    case Encoding::Rle8:
    case Encoding::Rle4:
        break;
    }
    return false;
}

bool RowDecoder::decodeIndexed(const uchar* src, QRgb* dst) const
{
    const int width = layout_.width;
    const int bits = layout_.bitsPerPixel;
    if (bits == 8)
        return decodeIndices(src, dst);
    const int perByte = 8 / bits;
    const quint32 valueMask = (1u << bits) - 1;
    bool ok = true;
    for (int x = 0; x < width; ++x) {
        const int shift = 8 - bits * (x % perByte + 1); // leftmost pixel in the high bits
        const quint32 index = (src[x / perByte] >> shift) & valueMask;
        ok &= int(index) < paletteSize_;
        dst[x] = palette_[index];
    }
    return ok;
}

bool RowDecoder::decodeIndices(const uchar* indices, QRgb* dst) const
{
    bool ok = true;
    for (int x = 0; x < layout_.width; ++x) {
        ok &= int(indices[x]) < paletteSize_;
        dst[x] = palette_[indices[x]];
    }
    return ok;
}

void RowDecoder::decodeMasked32(const uchar* src, QRgb* dst) const
{
    const int width = layout_.width;
    if (plain32_) {
        for (int x = 0; x < width; ++x)
            dst[x] = kOpaque | load32(src + 4 * x);
        return;
    }
    for (int x = 0; x < width; ++x) {
        const quint32 w = load32(src + 4 * x);
        dst[x] = kOpaque | quint32(red_.scale[(w & red_.mask) >> red_.shift]) << 16
            | quint32(green_.scale[(w & green_.mask) >> green_.shift]) << 8
            | blue_.scale[(w & blue_.mask) >> blue_.shift];
    }
    if (alpha_.mask == 0)
        return;
    for (int x = 0; x < width; ++x) {
        const quint32 w = load32(src + 4 * x);
        const QRgb straight = (dst[x] & 0x00ffffffu) | quint32(alpha_.scale[(w & alpha_.mask) >> alpha_.shift]) << 24;
        dst[x] = composePixel(straight, background_);
    }
}

} // namespace burgolan::bmp
