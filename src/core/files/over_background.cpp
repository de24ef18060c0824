#include "core/files/over_background.h"

namespace burgolan {

void composeArgbRow(QRgb* pixels, int count, QRgb background)
{
    for (int x = 0; x < count; ++x)
        pixels[x] = composePixel(pixels[x], background);
}

void composeRgbaRow(const uchar* src, QRgb* dst, int count, QRgb background, int first, int step)
{
    for (int x = first; x < count; x += step) {
        const uchar* p = src + 4 * std::size_t(x);
        dst[x] = composePixel(qRgba(p[0], p[1], p[2], p[3]), background);
    }
}

void composeRgba64Row(const quint16* src, QRgb* dst, int count, QRgb background, int first, int step)
{
    for (int x = first; x < count; x += step) {
        const quint16* p = src + 4 * std::size_t(x);
        const quint32 a = p[3];
        dst[x] = qRgb(composeChannel16(p[0], qRed(background), a), composeChannel16(p[1], qGreen(background), a),
                      composeChannel16(p[2], qBlue(background), a));
    }
}

bool rgbaRowOpaque(const uchar* src, int count)
{
    // An AND of every alpha byte: no branch per pixel, so the common opaque row costs little.
    uchar all = 0xff;
    for (int x = 0; x < count; ++x)
        all &= src[4 * std::size_t(x) + 3];
    return all == 0xff;
}

} // namespace burgolan
