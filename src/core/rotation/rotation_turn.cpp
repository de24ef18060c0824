#include "core/rotation/rotation_turn.h"

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace burgolan {

RoundToNearestScope::RoundToNearestScope() : previous_(std::fegetround())
{
    if (previous_ != FE_TONEAREST)
        std::fesetround(FE_TONEAREST);
}

RoundToNearestScope::~RoundToNearestScope()
{
    if (previous_ != FE_TONEAREST)
        std::fesetround(previous_);
}

void turnExactly(int i, int j, float theta, int& g, int& h)
{
    const int r = offsetRadius(i, j);
    const double angle = double(offsetAngle(i, j)) + double(theta);
    g = int(std::nearbyint(r * std::cos(angle)));
    h = int(std::nearbyint(r * std::sin(angle)));
}

namespace {

// The estimate computes r (cos phi cos theta - sin phi sin theta) and r (sin phi cos theta +
// cos phi sin theta) in single precision from singles of cos phi, sin phi, cos theta and sin theta
// (none above 1). Each of those is within 2^-25 (and an ulp of double) of its true value, so each
// product is within 3 2^-25 of the true product after its rounding, the difference or sum within
// 8 2^-25 after its rounding (at most 2^-24 near 1), and the final product by r, with its
// rounding, within r 10 2^-25 (about r 3e-7) of r cos(phi + theta) and r sin(phi + theta). The
// defining evaluation differs from those by about r 1e-14 at most (the double sum phi + theta for
// |theta| <= OffsetTurner::kFastTurnLimit, cos and sin within an ulp). Where the estimate lies
// farther than kSlack (r + 1), over ten times that bound, from a half-integer, both round to the
// same integer; the rare offsets closer to one are evaluated exactly.
constexpr float kSlack = 1.0f / 262144.0f; // 2^-18

static_assert(FLT_EVAL_METHOD == 0, "the estimate needs singles evaluated as singles");

// Estimates offsets [0, count); returns whether any is unsure, marked non-zero in `unsure`.
// Conversions to integer round to nearest, halves to even, in the to-nearest mode.
bool estimateRow(const RotationOffsetTable::Row& row, int count, float cosTheta, float sinTheta,
                 int* g, int* h, unsigned char* unsure)
{
    int j = 0;
    bool anyUnsure = false;
#if defined(__SSE2__)
    const __m128 ct = _mm_set1_ps(cosTheta);
    const __m128 st = _mm_set1_ps(sinTheta);
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128 slack = _mm_set1_ps(kSlack);
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 noSign = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    for (; j + 4 <= count; j += 4) {
        const __m128 r = _mm_loadu_ps(row.radius + j);
        const __m128 cp = _mm_loadu_ps(row.cosPhi + j);
        const __m128 sp = _mm_loadu_ps(row.sinPhi + j);
        const __m128 gReal = _mm_mul_ps(r, _mm_sub_ps(_mm_mul_ps(cp, ct), _mm_mul_ps(sp, st)));
        const __m128 hReal = _mm_mul_ps(r, _mm_add_ps(_mm_mul_ps(sp, ct), _mm_mul_ps(cp, st)));
        const __m128i gNear = _mm_cvtps_epi32(gReal);
        const __m128i hNear = _mm_cvtps_epi32(hReal);
        const __m128 limit = _mm_sub_ps(half, _mm_mul_ps(slack, _mm_add_ps(r, one)));
        const __m128 gOff = _mm_and_ps(_mm_sub_ps(gReal, _mm_cvtepi32_ps(gNear)), noSign);
        const __m128 hOff = _mm_and_ps(_mm_sub_ps(hReal, _mm_cvtepi32_ps(hNear)), noSign);
        const int bad = _mm_movemask_ps(_mm_or_ps(_mm_cmpge_ps(gOff, limit), _mm_cmpge_ps(hOff, limit)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(g + j), gNear);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(h + j), hNear);
        if (bad) {
            anyUnsure = true;
            for (int k = 0; k < 4; ++k)
                unsure[j + k] = (bad >> k) & 1;
        } else {
            std::memset(unsure + j, 0, 4);
        }
    }
#endif
    for (; j < count; ++j) {
        const float r = row.radius[j];
        const float gReal = r * (row.cosPhi[j] * cosTheta - row.sinPhi[j] * sinTheta);
        const float hReal = r * (row.sinPhi[j] * cosTheta + row.cosPhi[j] * sinTheta);
        const float gNear = std::nearbyint(gReal);
        const float hNear = std::nearbyint(hReal);
        const float limit = 0.5f - kSlack * (r + 1.0f);
        const bool bad = std::fabs(gReal - gNear) >= limit || std::fabs(hReal - hNear) >= limit;
        g[j] = int(gNear);
        h[j] = int(hNear);
        unsure[j] = bad;
        anyUnsure = anyUnsure || bad;
    }
    return anyUnsure;
}

} // namespace

OffsetTurner::OffsetTurner(float theta, int m) : theta_(theta)
{
    if (m < 0 || !(std::fabs(theta) <= kFastTurnLimit))
        return;
    table_ = RotationOffsetTable::forSide(m + 1);
    cosTheta_ = float(std::cos(double(theta)));
    sinTheta_ = float(std::sin(double(theta)));
    unsure_.resize(std::size_t(m) + 1);
}

void OffsetTurner::turnRow(int i, int count, int* g, int* h)
{
    if (!table_) {
        for (int j = 0; j < count; ++j)
            turnExactly(i, j, theta_, g[j], h[j]);
        return;
    }
    if (estimateRow(table_->row(i), count, cosTheta_, sinTheta_, g, h, unsure_.data())) {
        for (int j = 0; j < count; ++j)
            if (unsure_[j])
                turnExactly(i, j, theta_, g[j], h[j]);
    }
}

} // namespace burgolan
