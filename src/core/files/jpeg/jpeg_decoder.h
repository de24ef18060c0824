#pragma once

#include "core/files/bmp/bmp_decoder.h"

#include <QIODevice>

namespace burgolan::jpeg {

using bmp::DecodeResult;
using bmp::Outcome;

// Progressive files with more scans than this are refused: honest ones have a few dozen, and
// every scan walks the whole picture again.
inline constexpr int kMaxScans = 1000;

// Decodes a JPEG from an open, random-access device straight into a town image, row by row,
// through libjpeg-turbo. Baseline, progressive, grey, YCbCr, RGB, CMYK and YCCK files open as
// opaque RGB32 with the pixels Qt's JPEG reader gives them (CMYK as stored by Adobe's programs:
// each ink scaled by the black). The header is checked against the town size, maxPixels and
// device.size() (kMaxJpegPixelsPerByte) before the image is allocated. Every sign of damage that
// libjpeg would only warn about (data cut off, a corrupt segment, a missing end marker) refuses
// the file with the reason. A picture whose Exif segment names an orientation opens upright: its
// rows are placed turned or mirrored straight into the town image. NotOurs when the file does not start with a JPEG start marker.
// Never throws.
DecodeResult decodeJpeg(QIODevice& device, qint64 maxPixels = bmp::kMaxTownPixels);

} // namespace burgolan::jpeg
