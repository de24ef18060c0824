#pragma once
// The rows of a plain 8-bit RGB or RGBA PNG read without libpng: one thread reads the image data
// and inflates it into a ring of rows while another undoes the filters and writes town pixels.
#include "core/files/png/png_io.h"

#include <QImage>

namespace burgolan::png {

// How many threads the rows take: Two (inflating beside unfiltering, or one after the other
// where no second thread can be started) or One (tests and benchmarks compare the two).
enum class RowThreads { Two, One };

// Reads the image data from io.device, which stands just after the first IDAT chunk's type,
// into image (already the picture's size), then the chunks after it up to IEND. pixelBytes is 3
// (RGB) or 4 (RGBA, laid over background). trailingLimit bounds the compressed bytes read from the
// start of the last row on. False on a damaged or cut-off file, with libpng's kind of reason in
// io.message (io.deviceFailed when the file ended).
bool readPlainRows(PngIo& io, QImage& image, int pixelBytes, qint64 trailingLimit, RowThreads threads,
                   QRgb background);

} // namespace burgolan::png
