#pragma once
// File > Smaller PNG Files: whether Save Town and Save Town As compress PNG towns harder,
// remembered between runs.
#include "core/files/png/png_encoder.h"

namespace burgolan {

// Fast until the user chooses otherwise.
png::PngSize rememberedPngSize();
void rememberPngSize(png::PngSize size);

} // namespace burgolan
