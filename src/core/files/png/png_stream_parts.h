#pragma once
// The pieces of a written PNG shared by the writers: the header, a chunk, the zlib stream's
// first two bytes.
#include "core/files/png/png_encoder.h"
#include "core/files/png/png_io.h"

#include <QSize>

#include <vector>

namespace burgolan::png {

// Each libpng call runs in a frame of its own holding nothing with a destructor: an error comes
// back through longjmp to the setjmp inside these.
bool writeHeader(png_structp png, png_infop info, QSize size);
bool writeChunk(png_structp png, const char* type, const uchar* data, std::size_t size);

// zlib's two header bytes for a stream of 32 KiB windows, with the level as a hint.
std::vector<uchar> zlibHeader(const Compression& compression);

} // namespace burgolan::png
