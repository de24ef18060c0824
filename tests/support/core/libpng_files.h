#pragma once
// PNG files written by libpng itself, of every colour type, bit depth and interlacing, with
// every row filtered one chosen way: what the readers must undo exactly.
#include <QByteArray>

namespace burgolan::testing {

struct LibpngKind {
    int colourType = 2; // PNG_COLOR_TYPE_*: 0 grey, 2 RGB, 3 palette, 4 grey+alpha, 6 RGBA
    int bitDepth = 8;
    bool interlaced = false;
    int filter = 0;     // 0 None, 1 Sub, 2 Up, 3 Average, 4 Paeth
};

// A width x height picture of random samples (a random palette of 2^bitDepth colours for
// palette pictures), the same for the same seed.
QByteArray libpngFile(const LibpngKind& kind, int width, int height, quint32 seed);

} // namespace burgolan::testing
