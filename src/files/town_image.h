#pragma once
// The town's pixels. A town may be 32767 x 32767 (4.3 GB), where first-touch page faults
// dominate the cost of a plain allocation; the pixels are therefore mapped directly and
// advised onto huge pages, and wrapped in a QImage that unmaps them when it goes.
#include <QImage>

#include <optional>

namespace burgolan {

// A Format_RGB32 image of width x height with uninitialised (in practice zero) pixels.
// Empty when a side lies outside 1..32767 or the memory cannot be mapped.
std::optional<QImage> allocateTownImage(int width, int height);

// Sets every pixel of `image` (Format_RGB32) to `color` in one pass over the memory.
void fillTownImage(QImage& image, QRgb color);

} // namespace burgolan
