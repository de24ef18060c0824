#pragma once

#include "core/files/bmp/bmp_decoder.h"
#include "core/files/over_background.h"

#include <QIODevice>

namespace burgolan::png {

using bmp::DecodeResult;
using bmp::Outcome;

// Deflate stores at most 1032 bytes in one compressed byte (a 258-byte match in two one-bit
// codes), so a picture whose rows need more than this many times the file's size is cut off
// or lying, whatever the rest of the file says.
inline constexpr qint64 kMaxDeflateRatio = 1032;

// Decodes a PNG from an open, random-access device straight into a town image, row by row (in
// seven passes for an interlaced picture). libpng reads the chunks before the image data and
// every kind of picture but the plain 8-bit RGB and RGBA ones towns are, whose image data is
// inflated on one thread while another undoes the row filters and fills the town image. Every colour type and bit depth
// opens as opaque RGB32: transparent pixels (an alpha channel, or a tRNS colour or palette) are
// laid over `background` (16-bit ones at 16 bits), 16-bit channels are rounded to 8. The header is checked against the town size, maxPixels and device.size() before
// the image is allocated; ancillary chunks (text, colour profiles) are skipped unread. A damaged,
// cut-off or lying file is refused with the reason. NotOurs when the signature is not PNG's.
// Never throws.
// Who reads the rows of a plain 8-bit RGB or RGBA picture: the two-thread pipeline (what opening
// a town uses), the same pipeline on this thread alone (with no thread bringing the image's
// pages in either), or libpng row by row as for every other kind. The pixels and the refusals
// are the same; tests and benchmarks compare them.
enum class RowReader { TwoThreads, OneThread, Libpng };

DecodeResult decodePng(QIODevice& device, qint64 maxPixels = bmp::kMaxTownPixels,
                       RowReader reader = RowReader::TwoThreads, QRgb background = kWhiteBackground);

} // namespace burgolan::png
