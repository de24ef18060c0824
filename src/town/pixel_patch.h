#pragma once
// A rectangle of town pixels kept aside. Undo and redo swap a patch with the town: the town
// gets the kept pixels and the patch keeps what the town held, so one buffer serves both ways.
#include <QImage>
#include <QRect>

#include <cstdint>

namespace burgolan {

struct PixelPatch {
    QRect rect;   // in town pixels, inside the town
    QImage pixels; // rect.size(), the town's format

    std::int64_t bytes() const { return std::int64_t(pixels.sizeInBytes()); }
};

// Copies the pixels of `rect` (already clipped to the town) out of `town`.
PixelPatch capturePatch(const QImage& town, const QRect& rect);

// Exchanges the patch's pixels with the town's pixels under it, row by row.
void swapPatch(QImage& town, PixelPatch& patch);

} // namespace burgolan
