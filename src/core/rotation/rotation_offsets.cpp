#include "core/rotation/rotation_offsets.h"

#include "core/int16.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace burgolan {

float offsetAngle(int i, int j)
{
    if (i == 0)
        return float(3.14159265359 / 2);
    return float(std::atan(double(j) / double(i)));
}

int offsetRadius(int i, int j)
{
    return int(roundHalfEven(std::sqrt(double(i) * i + double(j) * j)));
}

RotationOffsetTable::RotationOffsetTable(int side)
    : stride_(side), cosPhi_(std::size_t(side) * side), sinPhi_(cosPhi_.size()),
      radius_(cosPhi_.size())
{
    for (int i = 0; i < side; ++i) {
        const std::size_t at = std::size_t(i) * side;
        for (int j = 0; j < side; ++j) {
            const double phi = offsetAngle(i, j);
            cosPhi_[at + j] = float(std::cos(phi));
            sinPhi_[at + j] = float(std::sin(phi));
            radius_[at + j] = float(offsetRadius(i, j));
        }
    }
}

const RotationOffsetTable* RotationOffsetTable::forSide(int side)
{
    if (side > kMaxSide)
        return nullptr;
    thread_local std::unique_ptr<RotationOffsetTable> table;
    // Grow with some room so a run of slightly larger buildings does not rebuild every time.
    if (!table || table->stride_ < side)
        table.reset(new RotationOffsetTable(std::min(kMaxSide, side + side / 4)));
    return table.get();
}

} // namespace burgolan
