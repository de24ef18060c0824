#pragma once
// Which pixels of a rectangle block sight: the mask the sight lines are traced from. Each pixel
// is one byte whose lowest bit says it is opaque; the tracer keeps its own marks in the other
// bits, on the pixel's top-left corner, so tracing needs no second array. The mask has one row
// and one column more than its pixels (never opaque) for the corners along its right and bottom.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace burgolan {

class OpacityMask {
public:
    OpacityMask() = default;
    // All clear; empty when there is no memory for it.
    OpacityMask(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return bytes_.empty(); }

    void setOpaque(int x, int y) { bytes_[index(x, y)] |= kOpaque; }
    // Outside the mask nothing is opaque.
    bool opaque(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width_ && y < height_ && (bytes_[index(x, y)] & kOpaque);
    }
    // The byte of corner (x, y), 0 <= x <= width, 0 <= y <= height (the tracer's marks).
    std::uint8_t& corner(int x, int y) { return bytes_[index(x, y)]; }
    // The bytes of row y (0 <= y <= height), width + 1 of them.
    const std::uint8_t* row(int y) const { return bytes_.data() + index(0, y); }

    static constexpr std::uint8_t kOpaque = 1;

private:
    std::size_t index(int x, int y) const { return std::size_t(y) * std::size_t(width_ + 1) + std::size_t(x); }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bytes_;
};

} // namespace burgolan
