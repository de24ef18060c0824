#include "core/files/png/png_unfilter.h"

#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace burgolan::png {
namespace {

enum Filter { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4 };

int paethPredictor(int a, int b, int c)
{
    const int pa = std::abs(b - c);
    const int pb = std::abs(a - c);
    const int pc = std::abs(a + b - 2 * c);
    if (pa <= pb && pa <= pc)
        return a;
    return pb <= pc ? b : c;
}

#if defined(__SSE2__)
// Three- and four-byte pixels depend on the pixel before them, so these go a pixel at a time,
// its bytes side by side in 16-bit lanes.
__m128i load4(const uchar* at)
{
    int value;
    std::memcpy(&value, at, 4);
    return _mm_cvtsi32_si128(value);
}

// Writes four bytes even for three-byte pixels: the next pixel (or the slack) takes the fourth.
void store4(uchar* at, __m128i bytes)
{
    const int value = _mm_cvtsi128_si32(bytes);
    std::memcpy(at, &value, 4);
}

__m128i widen(__m128i bytes)
{
    return _mm_unpacklo_epi8(bytes, _mm_setzero_si128());
}

__m128i narrow(__m128i words)
{
    return _mm_packus_epi16(_mm_and_si128(words, _mm_set1_epi16(0xff)), _mm_setzero_si128());
}

__m128i absolute(__m128i words)
{
    return _mm_max_epi16(words, _mm_sub_epi16(_mm_setzero_si128(), words));
}

__m128i choose(__m128i mask, __m128i ifSet, __m128i otherwise)
{
    return _mm_or_si128(_mm_and_si128(mask, ifSet), _mm_andnot_si128(mask, otherwise));
}

void subPixels(const uchar* raw, uchar* out, std::size_t bytes, int step)
{
    __m128i left = _mm_setzero_si128();
    for (std::size_t i = 0; i < bytes; i += std::size_t(step)) {
        left = _mm_add_epi8(load4(raw + i), left);
        store4(out + i, left);
    }
}

void averagePixels(const uchar* raw, const uchar* prior, uchar* out, std::size_t bytes, int step)
{
    const __m128i one = _mm_set1_epi8(1);
    __m128i left = _mm_setzero_si128();
    for (std::size_t i = 0; i < bytes; i += std::size_t(step)) {
        const __m128i up = load4(prior + i);
        // _mm_avg_epu8 rounds up; PNG's average rounds down.
        const __m128i mean = _mm_sub_epi8(_mm_avg_epu8(left, up), _mm_and_si128(_mm_xor_si128(left, up), one));
        left = _mm_add_epi8(load4(raw + i), mean);
        store4(out + i, left);
    }
}

void paethPixels(const uchar* raw, const uchar* prior, uchar* out, std::size_t bytes, int step)
{
    __m128i a = _mm_setzero_si128(); // left, in 16-bit lanes
    __m128i c = _mm_setzero_si128(); // up and left
    for (std::size_t i = 0; i < bytes; i += std::size_t(step)) {
        const __m128i b = widen(load4(prior + i));
        const __m128i bMinusC = _mm_sub_epi16(b, c);
        const __m128i aMinusC = _mm_sub_epi16(a, c);
        const __m128i pa = absolute(bMinusC);
        const __m128i pb = absolute(aMinusC);
        const __m128i pc = absolute(_mm_add_epi16(bMinusC, aMinusC));
        const __m128i least = _mm_min_epi16(_mm_min_epi16(pa, pb), pc);
        __m128i predicted = choose(_mm_cmpeq_epi16(pb, least), b, c);
        predicted = choose(_mm_cmpeq_epi16(pa, least), a, predicted);
        const __m128i sum = narrow(_mm_add_epi16(predicted, widen(load4(raw + i))));
        store4(out + i, sum);
        a = widen(sum);
        c = b;
    }
}

void upBytes(const uchar* raw, const uchar* prior, uchar* out, std::size_t bytes)
{
    std::size_t i = 0;
    for (; i + 16 <= bytes; i += 16) {
        const __m128i sum = _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(raw + i)),
                                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(prior + i)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), sum);
    }
    for (; i < bytes; ++i)
        out[i] = uchar(raw[i] + prior[i]);
}

bool unfilterSimd(int filter, const uchar* raw, const uchar* prior, uchar* out, std::size_t bytes, int pixelBytes)
{
    if (filter == Up) {
        upBytes(raw, prior, out, bytes);
        return true;
    }
    if (pixelBytes != 3 && pixelBytes != 4)
        return unfilterRowScalar(filter, raw, prior, out, bytes, pixelBytes);
    switch (filter) {
    case Sub:
        subPixels(raw, out, bytes, pixelBytes);
        return true;
    case Average:
        averagePixels(raw, prior, out, bytes, pixelBytes);
        return true;
    case Paeth:
        paethPixels(raw, prior, out, bytes, pixelBytes);
        return true;
    default:
        return unfilterRowScalar(filter, raw, prior, out, bytes, pixelBytes);
    }
}

// Sixteen bytes of red, green, blue (or with alpha) become four opaque pixels in one shuffle.
__attribute__((target("ssse3"))) void packSsse3(const uchar* src, QRgb* dst, int count, int pixelBytes)
{
    const __m128i order = pixelBytes == 3
        ? _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1)
        : _mm_setr_epi8(2, 1, 0, -1, 6, 5, 4, -1, 10, 9, 8, -1, 14, 13, 12, -1);
    const __m128i opaque = _mm_set1_epi32(int(0xff000000u));
    int x = 0;
    // Sixteen bytes are loaded for the four pixels: stop while a whole load stays in the row.
    for (; x + 4 <= count && std::size_t(x) * pixelBytes + 16 <= std::size_t(count) * pixelBytes; x += 4) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + std::size_t(x) * pixelBytes));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_or_si128(_mm_shuffle_epi8(bytes, order), opaque));
    }
    for (; x < count; ++x) {
        const uchar* p = src + std::size_t(x) * pixelBytes;
        dst[x] = qRgb(p[0], p[1], p[2]);
    }
}

bool hasSsse3()
{
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#endif

void packScalar(const uchar* src, QRgb* dst, int count, int pixelBytes)
{
    for (int x = 0; x < count; ++x, src += pixelBytes)
        dst[x] = qRgb(src[0], src[1], src[2]);
}

} // namespace

bool unfilterRowScalar(int filter, const uchar* raw, const uchar* prior, uchar* out, std::size_t bytes, int pixelBytes)
{
    const std::size_t step = std::size_t(pixelBytes);
    switch (filter) {
    case None:
        std::memcpy(out, raw, bytes);
        return true;
    case Sub:
        for (std::size_t i = 0; i < bytes; ++i)
            out[i] = uchar(raw[i] + (i >= step ? out[i - step] : 0));
        return true;
    case Up:
        for (std::size_t i = 0; i < bytes; ++i)
            out[i] = uchar(raw[i] + prior[i]);
        return true;
    case Average:
        for (std::size_t i = 0; i < bytes; ++i)
            out[i] = uchar(raw[i] + (((i >= step ? out[i - step] : 0) + prior[i]) >> 1));
        return true;
    case Paeth:
        for (std::size_t i = 0; i < bytes; ++i) {
            const int a = i >= step ? out[i - step] : 0;
            const int c = i >= step ? prior[i - step] : 0;
            out[i] = uchar(raw[i] + paethPredictor(a, prior[i], c));
        }
        return true;
    default:
        return false;
    }
}

bool unfilterRow(int filter, const uchar* raw, const uchar* prior, uchar* out, std::size_t bytes, int pixelBytes)
{
#if defined(__SSE2__)
    if (filter != None)
        return unfilterSimd(filter, raw, prior, out, bytes, pixelBytes);
#endif
    return unfilterRowScalar(filter, raw, prior, out, bytes, pixelBytes);
}

void rgbToRgb32(const uchar* src, QRgb* dst, int count)
{
#if defined(__SSE2__)
    if (hasSsse3())
        return packSsse3(src, dst, count, 3);
#endif
    packScalar(src, dst, count, 3);
}

void rgbaToRgb32(const uchar* src, QRgb* dst, int count)
{
#if defined(__SSE2__)
    if (hasSsse3())
        return packSsse3(src, dst, count, 4);
#endif
    packScalar(src, dst, count, 4);
}

} // namespace burgolan::png
