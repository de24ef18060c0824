#pragma once

#include <QIODevice>
#include <QString>

#include <functional>

namespace burgolan::bmp {

// Called once per picture row, bottom row first, with one palette index per pixel. Pixels the
// stream skips (deltas, early end of line or of picture) hold index 0.
using IndexRowSink = std::function<bool(int rowFromBottom, const uchar* indices)>;

struct RleStream {
    int width = 0;
    int height = 0;
    bool fourBit = false;   // RLE4 rather than RLE8
    int paletteSize = 0;    // indices must be below this
    qint64 dataBytes = 0;   // compressed bytes the stream may use
};

// Decodes a run-length stream read from device's current position. Strict: a run or delta that
// leaves the picture, an index past the palette, or data that ends before the picture does is
// an error (with its reason in *error). The sink may be empty to only check the stream, and may
// stop the decoding by returning false.
bool decodeRle(QIODevice& device, const RleStream& stream, const IndexRowSink& sink, QString* error);

} // namespace burgolan::bmp
