#pragma once
// The Path tool's looks remembered between runs: each preset as the user changed it, and the
// look the last path was drawn with (and the preset it came from, if any). Values missing or out
// of range fall back to the shipped ones, or are pulled into range.
#include "tools/path_presets.h"

#include <vector>

namespace burgolan {

// The presets in their shipped order, each as last saved.
std::vector<PathPreset> loadPathPresets();
void savePathPreset(const PathPreset& preset);

struct LastPathLook {
    PathLook look;
    QString preset; // the preset it was chosen as; empty when it is none of them
};
// At first start: the first preset (Road).
LastPathLook loadLastPathLook();
void saveLastPathLook(const LastPathLook& last);

} // namespace burgolan
