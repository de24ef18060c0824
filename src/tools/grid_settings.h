#pragma once
// The grid's look, whether it is shown, what it snaps to and whether View > Snap to Grid is on,
// remembered between runs.
#include "core/grid/grid_paint.h"
#include "core/grid/grid_snap.h"

namespace burgolan {

// The remembered grid; values missing or out of range fall back to the defaults, or are pulled
// into range.
GridLook loadGridLook();
// Whether a grid was ever chosen in Grid Settings (before that, loadGridLook() is its defaults).
bool gridLookSaved();
void saveGridLook(const GridLook& grid);
bool loadGridShown();
void saveGridShown(bool shown);
// Corners until chosen otherwise.
SnapTarget loadSnapTarget();
void saveSnapTarget(SnapTarget target);
// Off until turned on.
bool loadGridSnapping();
void saveGridSnapping(bool snapping);

} // namespace burgolan
