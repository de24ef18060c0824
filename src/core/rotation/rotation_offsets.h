#pragma once
// The parts of the rotation arithmetic that depend only on the destination offset (i, j) and not on
// the angle: the offset's angle and rounded radius, and that angle's cosine and sine. Every
// rotation of a building of the same size needs the same values, so they are kept per thread.
#include <cstddef>
#include <vector>

namespace burgolan {

// Offset angle as the rotation defines it: arctan(j / i) with the quotient in double and the result
// stored as a single; straight down the column (i = 0) it is 3.14159265359 / 2 as a single.
float offsetAngle(int i, int j);

// sqrt(i^2 + j^2) rounded to nearest, halves to even (a tie cannot occur for integer offsets).
int offsetRadius(int i, int j);

// Offsets i, j = 0..side - 1, one row of arrays per i. cos and sin of the offset angle are kept as
// singles: they only steer a fast estimate that is checked against its error bound.
class RotationOffsetTable {
public:
    // Largest side kept; larger rotations compute their offsets as they go.
    static constexpr int kMaxSide = 512;

    struct Row {
        const float* cosPhi;
        const float* sinPhi;
        const float* radius; // offsetRadius, exact as a single
    };

    // The calling thread's table covering at least `side` x `side` offsets, or nullptr when `side`
    // exceeds kMaxSide. Valid until the next call on the same thread.
    static const RotationOffsetTable* forSide(int side);

    Row row(int i) const
    {
        const std::size_t at = std::size_t(i) * stride_;
        return {cosPhi_.data() + at, sinPhi_.data() + at, radius_.data() + at};
    }

private:
    explicit RotationOffsetTable(int side);
    int stride_ = 0;
    std::vector<float> cosPhi_;
    std::vector<float> sinPhi_;
    std::vector<float> radius_;
};

} // namespace burgolan
