#include "town/vtt/opacity_mask.h"

#include <new>

namespace burgolan {

OpacityMask::OpacityMask(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    try {
        bytes_.assign(std::size_t(width + 1) * std::size_t(height + 1), 0);
    } catch (const std::bad_alloc&) {
        return;
    }
    width_ = width;
    height_ = height;
}

} // namespace burgolan
