#pragma once
// The orientation tag of a JPEG's APP1 Exif segment.
#include <QtGlobal>

namespace burgolan::jpeg {

// The orientation (1..8) an APP1 segment's data (after the marker and length) gives, or 1 when
// it is not an Exif segment, names none, or is damaged: every offset and count is checked
// against `size`, nothing past it is read, and only the first directory is looked at (no chain
// of offsets to follow, so no loop).
int exifOrientation(const uchar* data, qsizetype size);

} // namespace burgolan::jpeg
