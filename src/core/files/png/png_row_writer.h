#pragma once
// Writing a PNG from rows made on demand (a picture composed strip by strip), through the same
// compressing threads as writePng, so that no whole picture need ever be held.
#include "core/files/png/png_encoder.h"

#include <QIODevice>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

namespace burgolan::png {

// Writes a `size` 8-bit RGB PNG whose rows come from `rows(y, count)`: an image at least
// size.width() wide and count rows high (32-bit formats; alpha ignored), or a null image to stop
// the write as out of memory. `rows` is called on the calling thread, once for each strip, top to
// bottom. False on failure, with the reason in *error (if given). size must be 1..32767 each way.
bool writePngRows(QIODevice& device, QSize size, const std::function<QImage(int y, int count)>& rows,
                  const Compression& compression, QString* error);

} // namespace burgolan::png
