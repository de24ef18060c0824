#pragma once
// The grid's look and whether it is shown, remembered between runs.
#include "core/grid/grid_paint.h"

namespace burgolan {

// The remembered grid; values missing or out of range fall back to the defaults, or are pulled
// into range.
GridLook loadGridLook();
void saveGridLook(const GridLook& grid);
bool loadGridShown();
void saveGridShown(bool shown);

} // namespace burgolan
