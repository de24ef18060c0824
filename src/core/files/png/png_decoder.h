#pragma once

#include "core/files/bmp/bmp_decoder.h"

#include <QIODevice>

namespace burgolan::png {

using bmp::DecodeResult;
using bmp::Outcome;

// Deflate stores at most 1032 bytes in one compressed byte (a 258-byte match in two one-bit
// codes), so a picture whose rows need more than this many times the file's size is cut off
// or lying, whatever the rest of the file says.
inline constexpr qint64 kMaxDeflateRatio = 1032;

// Decodes a PNG from an open, random-access device straight into a town image, row by row (in
// seven passes for an interlaced picture), through libpng. Every colour type and bit depth
// opens as opaque RGB32: transparency is dropped with the colour kept, 16-bit channels are
// rounded to 8. The header is checked against the town size, maxPixels and device.size() before
// the image is allocated; ancillary chunks (text, colour profiles) are skipped unread. A damaged,
// cut-off or lying file is refused with the reason. NotOurs when the signature is not PNG's.
// Never throws.
DecodeResult decodePng(QIODevice& device, qint64 maxPixels = bmp::kMaxTownPixels);

} // namespace burgolan::png
