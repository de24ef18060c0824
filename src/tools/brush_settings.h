#pragma once
// The brush of drawing mode, as the Drawing Options window sets it.
#include <cstdint>

namespace burgolan {

struct BrushSettings {
    std::int16_t brush_size = 0; // radius in pixels
    bool rough_edges = false;    // dabs of a drag land at a random offset
};

} // namespace burgolan
