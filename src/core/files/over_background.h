#pragma once
// Laying a picture's transparent pixels over the town's background colour: a town is opaque, so
// what shows through a clear or half-clear pixel is that colour, never the colour stored under it.
#include <QRgb>
#include <QtGlobal>

namespace burgolan {

// The background a picture is read over when the caller names none: white, a new town's colour.
inline constexpr QRgb kWhiteBackground = 0xffffffffu;

// One 8-bit channel c of coverage a (0..255) over the background channel bg, rounded:
// (c*a + bg*(255-a) + 127) / 255. a == 0 gives exactly bg, a == 255 exactly c.
constexpr int composeChannel(int c, int bg, int a)
{
    return (c * a + bg * (255 - a) + 127) / 255;
}

// The same at 16 bits a channel, rounded to 8 bits as libpng's scale_16 rounds (v*255/65535,
// to nearest): an opaque pixel keeps the 8-bit value an opaque 16-bit picture opens with.
constexpr int composeChannel16(quint32 c, quint32 bg8, quint32 a)
{
    const quint64 bg = quint64(bg8) * 257;
    const quint64 v = (quint64(c) * a + bg * (65535 - a) + 32767) / 65535;
    return int((v * 255 + 32767) / 65535);
}

// A straight (not premultiplied) ARGB pixel over an opaque background: an opaque pixel.
constexpr QRgb composePixel(QRgb argb, QRgb background)
{
    const int a = qAlpha(argb);
    if (a == 255)
        return argb;
    if (a == 0)
        return background | 0xff000000u;
    return qRgb(composeChannel(qRed(argb), qRed(background), a), composeChannel(qGreen(argb), qGreen(background), a),
                composeChannel(qBlue(argb), qBlue(background), a));
}

// Straight ARGB32 pixels (QImage::Format_ARGB32) made opaque over background, in place.
void composeArgbRow(QRgb* pixels, int count, QRgb background);

// Red, green, blue, alpha bytes (PNG's order) over background into opaque pixels: src holds
// count pixels, of which those at first, first + step, ... go to dst at the same places.
void composeRgbaRow(const uchar* src, QRgb* dst, int count, QRgb background, int first = 0, int step = 1);

// The same from 16-bit red, green, blue, alpha samples in the machine's byte order.
void composeRgba64Row(const quint16* src, QRgb* dst, int count, QRgb background, int first = 0, int step = 1);

// True when every alpha byte of count red, green, blue, alpha pixels is 255.
bool rgbaRowOpaque(const uchar* src, int count);

} // namespace burgolan
