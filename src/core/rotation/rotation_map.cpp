#include "core/rotation/rotation_map.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstring>

namespace burgolan {

RotationFrame RotationFrame::of(const QImage& source, QImage& destination, int m, QRgb* scratch)
{
    RotationFrame f;
    f.sourceStride = source.bytesPerLine() / std::ptrdiff_t(sizeof(QRgb));
    f.sourceWidth = source.width();
    f.sourceHeight = source.height();
    f.ax = f.sourceWidth / 2;
    f.ay = f.sourceHeight / 2;
    f.source = reinterpret_cast<const QRgb*>(source.constBits()) + f.ay * f.sourceStride + f.ax;
    f.destinationStride = destination.bytesPerLine() / std::ptrdiff_t(sizeof(QRgb));
    f.destinationWidth = destination.width();
    f.destinationHeight = destination.height();
    f.cx = f.destinationWidth / 2;
    f.cy = f.destinationHeight / 2;
    f.destination = reinterpret_cast<QRgb*>(destination.bits()) + f.cy * f.destinationStride + f.cx;
    f.checkDestination = m > std::min({f.cx, f.destinationWidth - 1 - f.cx, f.cy,
                                       f.destinationHeight - 1 - f.cy});
    f.scratch = scratch;
    return f;
}

namespace {

inline unsigned insideBits(const RotationFrame& f, int g, int h)
{
    // & rather than &&: no branches.
    auto has = [&f](int x, int y) {
        return unsigned((unsigned(f.ax + x) < unsigned(f.sourceWidth))
                        & (unsigned(f.ay + y) < unsigned(f.sourceHeight)));
    };
    return has(g, h) | has(-g, -h) << 1 | has(h, -g) << 2 | has(-h, g) << 3;
}

inline bool destinationHas(const RotationFrame& f, int x, int y)
{
    return (unsigned(f.cx + x) < unsigned(f.destinationWidth))
           & (unsigned(f.cy + y) < unsigned(f.destinationHeight));
}

} // namespace

void markInside(const RotationFrame& f, const int* g, const int* h, int begin, int end,
                unsigned char* inside)
{
    int j = begin;
#if defined(__SSE2__)
    // Unsigned range tests with signed compares: offsetting both sides by 2^31 turns x < width
    // (unsigned) into a signed compare, and the offset is folded into the centres.
    const __m128i ax = _mm_set1_epi32(int(unsigned(f.ax) + 0x80000000u));
    const __m128i ay = _mm_set1_epi32(int(unsigned(f.ay) + 0x80000000u));
    const __m128i width = _mm_set1_epi32(int(unsigned(f.sourceWidth) + 0x80000000u));
    const __m128i height = _mm_set1_epi32(int(unsigned(f.sourceHeight) + 0x80000000u));
    auto has = [&](__m128i x, __m128i y) {
        return _mm_and_si128(_mm_cmpgt_epi32(width, x), _mm_cmpgt_epi32(height, y));
    };
    for (; j + 4 <= end; j += 4) {
        const __m128i gj = _mm_loadu_si128(reinterpret_cast<const __m128i*>(g + j));
        const __m128i hj = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + j));
        const __m128i bits = _mm_or_si128(
            _mm_or_si128(_mm_and_si128(has(_mm_add_epi32(ax, gj), _mm_add_epi32(ay, hj)), _mm_set1_epi32(1)),
                         _mm_and_si128(has(_mm_sub_epi32(ax, gj), _mm_sub_epi32(ay, hj)), _mm_set1_epi32(2))),
            _mm_or_si128(_mm_and_si128(has(_mm_add_epi32(ax, hj), _mm_sub_epi32(ay, gj)), _mm_set1_epi32(4)),
                         _mm_and_si128(has(_mm_sub_epi32(ax, hj), _mm_add_epi32(ay, gj)), _mm_set1_epi32(8))));
        const __m128i words = _mm_packs_epi32(bits, bits);
        const __m128i bytes = _mm_packus_epi16(words, words);
        const int four = _mm_cvtsi128_si32(bytes);
        std::memcpy(inside + j, &four, 4);
    }
#endif
    for (; j < end; ++j)
        inside[j] = static_cast<unsigned char>(insideBits(f, g[j], h[j]));
}

namespace {

// All four points inside the source and all four places inside the destination. With c the
// place of s1 and d that of s3, relative to the destination centre.
inline void moveAll(const RotationFrame& f, std::ptrdiff_t a, std::ptrdiff_t b, std::ptrdiff_t c,
                    std::ptrdiff_t d)
{
    const QRgb s1 = f.source[a], s2 = f.source[-a], s3 = f.source[b], s4 = f.source[-b];
    f.destination[c] = s1;
    f.destination[-c] = s2;
    f.destination[d] = s3;
    f.destination[-d] = s4;
}

// Offsets (i, 0..end-1) when every place lies inside the destination. For offset (i, j) turned
// to (g, h), s1 is at a = h stride + g from the source centre, s2 at -a, s3 at b = h - g stride,
// s4 at -b; the places are c = j stride + i, -c, d = j - i stride and -d.
void mapInsideDestination(const RotationFrame& frame, int i, int insideEnd, int end, const int* g,
                          const int* h, const unsigned char* inside)
{
    const RotationFrame f = frame; // a local copy: the pixel stores cannot alias it
    const std::ptrdiff_t iRow = std::ptrdiff_t(i) * f.destinationStride;
    std::ptrdiff_t jRow = 0; // j * destinationStride
    int j = 0;
    for (; j < insideEnd; ++j, jRow += f.destinationStride) {
        moveAll(f, std::ptrdiff_t(h[j]) * f.sourceStride + g[j],
                h[j] - std::ptrdiff_t(g[j]) * f.sourceStride, jRow + i, j - iRow);
    }
    for (; j < end; ++j, jRow += f.destinationStride) {
        const unsigned in = inside[j];
        if (in == 0)
            continue;
        const std::ptrdiff_t a = std::ptrdiff_t(h[j]) * f.sourceStride + g[j];
        const std::ptrdiff_t b = h[j] - std::ptrdiff_t(g[j]) * f.sourceStride;
        if (in == 15) {
            moveAll(f, a, b, jRow + i, j - iRow);
            continue;
        }
        // Without branches, which the ragged edge of the source would keep mispredicting: a point
        // outside reads the centre instead, and its value goes to the scratch pixel.
        const QRgb s1 = f.source[in & 1 ? a : 0];
        const QRgb s2 = f.source[in & 2 ? -a : 0];
        const QRgb s3 = f.source[in & 4 ? b : 0];
        const QRgb s4 = f.source[in & 8 ? -b : 0];
        *(in & 1 ? f.destination + (jRow + i) : f.scratch) = s1;
        *(in & 2 ? f.destination - (jRow + i) : f.scratch) = s2;
        *(in & 4 ? f.destination + (j - iRow) : f.scratch) = s3;
        *(in & 8 ? f.destination + (iRow - j) : f.scratch) = s4;
    }
}

// Offsets (i, 0..end-1) when places may fall outside the destination: every write is checked.
void mapCheckingDestination(const RotationFrame& frame, int i, int insideEnd, int end, const int* g,
                            const int* h, const unsigned char* inside)
{
    const RotationFrame f = frame;
    for (int j = 0; j < end; ++j) {
        const unsigned in = j < insideEnd ? 15u : inside[j];
        const std::ptrdiff_t a = std::ptrdiff_t(h[j]) * f.sourceStride + g[j];
        const std::ptrdiff_t b = h[j] - std::ptrdiff_t(g[j]) * f.sourceStride;
        const QRgb s1 = in & 1 ? f.source[a] : 0;
        const QRgb s2 = in & 2 ? f.source[-a] : 0;
        const QRgb s3 = in & 4 ? f.source[b] : 0;
        const QRgb s4 = in & 8 ? f.source[-b] : 0;
        const std::ptrdiff_t c = std::ptrdiff_t(j) * f.destinationStride + i;
        const std::ptrdiff_t d = j - std::ptrdiff_t(i) * f.destinationStride;
        if ((in & 1) && destinationHas(f, i, j))
            f.destination[c] = s1;
        if ((in & 2) && destinationHas(f, -i, -j))
            f.destination[-c] = s2;
        if ((in & 4) && destinationHas(f, j, -i))
            f.destination[d] = s3;
        if ((in & 8) && destinationHas(f, -j, i))
            f.destination[-d] = s4;
    }
}

} // namespace

void mapRow(const RotationFrame& f, int i, int insideEnd, int end, const int* g, const int* h,
            const unsigned char* inside)
{
    if (f.checkDestination)
        mapCheckingDestination(f, i, insideEnd, end, g, h, inside);
    else
        mapInsideDestination(f, i, insideEnd, end, g, h, inside);
}

} // namespace burgolan
