#pragma once
// Turning a destination offset (i, j) by theta into the source offset (g, h):
// g = r cos(phi + theta), h = r sin(phi + theta), with phi and r the offset's angle and rounded
// radius (rotation_offsets.h), phi + theta summed in double and g, h rounded to nearest, halves
// to even. All of it assumes the to-nearest rounding mode (RoundToNearestScope).
#include "core/rotation/rotation_offsets.h"

#include <vector>

namespace burgolan {

// Sets the to-nearest rounding mode for its lifetime and then restores the caller's mode.
class RoundToNearestScope {
public:
    RoundToNearestScope();
    ~RoundToNearestScope();
    RoundToNearestScope(const RoundToNearestScope&) = delete;
    RoundToNearestScope& operator=(const RoundToNearestScope&) = delete;

private:
    int previous_;
};

// The defining evaluation, one offset at a time.
void turnExactly(int i, int j, float theta, int& g, int& h);

// Turns whole rows of offsets (i, 0..count-1) by one angle, with results exactly those of
// turnExactly. For offsets up to RotationOffsetTable::kMaxSide and |theta| <= kFastTurnLimit it
// estimates from the cached cos phi and sin phi and evaluates exactly only the offsets the
// estimate cannot decide; otherwise it evaluates all of them.
class OffsetTurner {
public:
    static constexpr float kFastTurnLimit = 64.0f;

    // For offsets 0..m on both axes.
    OffsetTurner(float theta, int m);

    void turnRow(int i, int count, int* g, int* h);

private:
    float theta_;
    const RotationOffsetTable* table_ = nullptr;
    float cosTheta_ = 0;
    float sinTheta_ = 0;
    std::vector<unsigned char> unsure_;
};

} // namespace burgolan
