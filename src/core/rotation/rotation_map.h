#pragma once
// The pixel moves of the building rotation: each destination offset (i, j), turned to (g, h),
// takes four source pixels to its four quarter-turn places.
#include <QImage>

#include <cstddef>

namespace burgolan {

// Both pictures as RGB32 pixel arrays addressed from their centres (integer halves of the sizes).
struct RotationFrame {
    const QRgb* source; // pixel (ax, ay)
    std::ptrdiff_t sourceStride; // in pixels
    int sourceWidth, sourceHeight, ax, ay;
    QRgb* destination; // pixel (cx, cy)
    std::ptrdiff_t destinationStride;
    int destinationWidth, destinationHeight, cx, cy;
    // Some offsets up to m may fall outside the destination (only when it is not square).
    bool checkDestination;
    // Takes the writes of points outside the source on the branch-free path; never read.
    QRgb* scratch;

    // `source` must be Format_RGB32 and non-empty, `destination` Format_RGB32, non-empty and
    // already detached; m is the largest offset that will be mapped.
    static RotationFrame of(const QImage& source, QImage& destination, int m, QRgb* scratch);
};

// For offsets j in [begin, end) turned to (g[j], h[j]): bit k - 1 of inside[j] tells whether source
// point sk lies inside the source, for s1 (g, h), s2 (-g, -h), s3 (h, -g), s4 (-h, g).
void markInside(const RotationFrame& f, const int* g, const int* h, int begin, int end,
                unsigned char* inside);

// Moves the pixels of offsets (i, 0..end-1): the four source points of each, all read before any
// write, go to (i, j), (-i, -j), (j, -i) and (-j, i) from the destination centre, s1 to s4 in that
// order; points outside the source are skipped, places outside the destination dropped. Offsets
// below insideEnd must read only inside the source; inside[] must be marked for the rest.
void mapRow(const RotationFrame& f, int i, int insideEnd, int end, const int* g, const int* h,
            const unsigned char* inside);

} // namespace burgolan
