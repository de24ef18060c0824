#include "core/files/bmp/pixel_pack.h"

#include <QtEndian>

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define BURGOLAN_HAVE_SSSE3_PATH 1
#endif

namespace burgolan {
namespace {

constexpr QRgb kOpaque = 0xff000000u;

void packScalar(const QRgb* src, uchar* dst, int count)
{
    int x = 0;
    // Four pixels make three little-endian words.
    for (; x + 4 <= count; x += 4, dst += 12) {
        const quint32 p0 = src[x], p1 = src[x + 1], p2 = src[x + 2], p3 = src[x + 3];
        const quint32 words[3] = {
            qToLittleEndian((p0 & 0xffffff) | (p1 << 24)),
            qToLittleEndian(((p1 >> 8) & 0xffff) | (p2 << 16)),
            qToLittleEndian(((p2 >> 16) & 0xff) | (p3 << 8)),
        };
        std::memcpy(dst, words, 12);
    }
    for (; x < count; ++x, dst += 3) {
        dst[0] = uchar(qBlue(src[x]));
        dst[1] = uchar(qGreen(src[x]));
        dst[2] = uchar(qRed(src[x]));
    }
}

void packRgbScalar(const QRgb* src, uchar* dst, int count)
{
    for (int x = 0; x < count; ++x, dst += 3) {
        dst[0] = uchar(qRed(src[x]));
        dst[1] = uchar(qGreen(src[x]));
        dst[2] = uchar(qBlue(src[x]));
    }
}

void unpackScalar(const uchar* src, QRgb* dst, int count)
{
    int x = 0;
    for (; x + 4 <= count; x += 4, src += 12) {
        quint32 w[3];
        std::memcpy(w, src, 12);
        const quint32 a = qFromLittleEndian(w[0]), b = qFromLittleEndian(w[1]), c = qFromLittleEndian(w[2]);
        dst[x] = kOpaque | (a & 0xffffff);
        dst[x + 1] = kOpaque | (a >> 24) | ((b & 0xffff) << 8);
        dst[x + 2] = kOpaque | (b >> 16) | ((c & 0xff) << 16);
        dst[x + 3] = kOpaque | (c >> 8);
    }
    for (; x < count; ++x, src += 3)
        dst[x] = kOpaque | quint32(src[0]) | quint32(src[1]) << 8 | quint32(src[2]) << 16;
}

#ifdef BURGOLAN_HAVE_SSSE3_PATH
// Sixteen pixels per step with byte shuffles: 64 bytes in, 48 out (and the reverse). A QRgb in
// memory is blue, green, red, alpha: kept in that order for BMP, turned round for PNG.
template <bool Rgb>
__attribute__((target("ssse3"))) void packSsse3(const QRgb* src, uchar* dst, int count)
{
    const __m128i drop = Rgb ? _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1)
                             : _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    int x = 0;
    for (; x + 16 <= count; x += 16, dst += 48) {
        const auto* in = reinterpret_cast<const __m128i*>(src + x);
        const __m128i s0 = _mm_shuffle_epi8(_mm_loadu_si128(in), drop);
        const __m128i s1 = _mm_shuffle_epi8(_mm_loadu_si128(in + 1), drop);
        const __m128i s2 = _mm_shuffle_epi8(_mm_loadu_si128(in + 2), drop);
        const __m128i s3 = _mm_shuffle_epi8(_mm_loadu_si128(in + 3), drop);
        auto* out = reinterpret_cast<__m128i*>(dst);
        _mm_storeu_si128(out, _mm_or_si128(s0, _mm_slli_si128(s1, 12)));
        _mm_storeu_si128(out + 1, _mm_or_si128(_mm_srli_si128(s1, 4), _mm_slli_si128(s2, 8)));
        _mm_storeu_si128(out + 2, _mm_or_si128(_mm_srli_si128(s2, 8), _mm_slli_si128(s3, 4)));
    }
    if (Rgb)
        packRgbScalar(src + x, dst, count - x);
    else
        packScalar(src + x, dst, count - x);
}

__attribute__((target("ssse3"))) void unpackSsse3(const uchar* src, QRgb* dst, int count)
{
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i opaque = _mm_set1_epi32(int(kOpaque));
    int x = 0;
    for (; x + 16 <= count; x += 16, src += 48) {
        const auto* in = reinterpret_cast<const __m128i*>(src);
        const __m128i b0 = _mm_loadu_si128(in);
        const __m128i b1 = _mm_loadu_si128(in + 1);
        const __m128i b2 = _mm_loadu_si128(in + 2);
        auto* out = reinterpret_cast<__m128i*>(dst + x);
        _mm_storeu_si128(out, _mm_or_si128(_mm_shuffle_epi8(b0, spread), opaque));
        _mm_storeu_si128(out + 1, _mm_or_si128(_mm_shuffle_epi8(_mm_alignr_epi8(b1, b0, 12), spread), opaque));
        _mm_storeu_si128(out + 2, _mm_or_si128(_mm_shuffle_epi8(_mm_alignr_epi8(b2, b1, 8), spread), opaque));
        _mm_storeu_si128(out + 3, _mm_or_si128(_mm_shuffle_epi8(_mm_srli_si128(b2, 4), spread), opaque));
    }
    unpackScalar(src, dst + x, count - x);
}

bool haveSsse3()
{
    static const bool have = __builtin_cpu_supports("ssse3");
    return have;
}
#endif

} // namespace

void packBgr24(const QRgb* src, uchar* dst, int count)
{
#ifdef BURGOLAN_HAVE_SSSE3_PATH
    if (haveSsse3())
        return packSsse3<false>(src, dst, count);
#endif
    packScalar(src, dst, count);
}

void packRgb24(const QRgb* src, uchar* dst, int count)
{
#ifdef BURGOLAN_HAVE_SSSE3_PATH
    if (haveSsse3())
        return packSsse3<true>(src, dst, count);
#endif
    packRgbScalar(src, dst, count);
}

void unpackBgr24(const uchar* src, QRgb* dst, int count)
{
#ifdef BURGOLAN_HAVE_SSSE3_PATH
    if (haveSsse3())
        return unpackSsse3(src, dst, count);
#endif
    unpackScalar(src, dst, count);
}

} // namespace burgolan
