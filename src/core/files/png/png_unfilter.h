#pragma once
// PNG's five row filters undone, and 8-bit RGB and RGBA rows turned into town pixels: the work
// per row of the fast PNG reader, in SIMD where the processor has it.
#include <QRgb>

#include <cstddef>

namespace burgolan::png {

// Bytes past the end of every buffer given to unfilterRow that it may read (and, in out,
// overwrite): the SIMD steps load and store whole pixels and vectors.
inline constexpr std::size_t kUnfilterSlack = 16;

// Undoes filter type `filter` (0 None, 1 Sub, 2 Up, 3 Average, 4 Paeth) of one row of `bytes`
// filtered bytes in raw, writing the row's bytes to out. prior is the previous row as undone
// (all zeros for the first row); pixelBytes is the bytes per whole pixel (1..8). False for a
// filter type PNG does not have. raw, prior and out must not overlap and each have
// kUnfilterSlack bytes after the row.
bool unfilterRow(int filter, const uchar* raw, const uchar* prior, uchar* out, std::size_t bytes, int pixelBytes);

// The same with the plain byte-by-byte loops only, to check the SIMD ones against.
bool unfilterRowScalar(int filter, const uchar* raw, const uchar* prior, uchar* out, std::size_t bytes,
                       int pixelBytes);

// Red, green, blue (and alpha, dropped) bytes to opaque town pixels.
void rgbToRgb32(const uchar* src, QRgb* dst, int count);
void rgbaToRgb32(const uchar* src, QRgb* dst, int count);

} // namespace burgolan::png
