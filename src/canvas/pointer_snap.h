#pragma once
// Where the tools' pointer events snap: to the canvas's snap grid, unless Alt is held, which
// places freely.
#include "canvas/tool.h"
#include "core/grid/grid_snap.h"

#include <QPointF>

#include <optional>

namespace burgolan {

class TownCanvas;

// The grid `event` snaps to; none while snapping is off or Alt is held.
std::optional<GridSnap> snapFor(const TownCanvas& canvas, const ToolEvent& event);
// `at` on the grid point nearest it when `event` snaps, else `at` itself.
QPointF snappedPoint(const TownCanvas& canvas, const ToolEvent& event, QPointF at);

} // namespace burgolan
