#pragma once

#include <QRgb>

namespace burgolan {

// 32-bit pixels to blue, green, red byte triples (BMP's 24-bit order); alpha is dropped.
void packBgr24(const QRgb* src, uchar* dst, int count);

// 32-bit pixels to red, green, blue byte triples (PNG's order); alpha is dropped.
void packRgb24(const QRgb* src, uchar* dst, int count);

// Blue, green, red byte triples to opaque 32-bit pixels.
void unpackBgr24(const uchar* src, QRgb* dst, int count);

} // namespace burgolan
