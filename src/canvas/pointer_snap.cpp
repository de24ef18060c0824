#include "canvas/pointer_snap.h"

#include "canvas/town_canvas.h"

namespace burgolan {

std::optional<GridSnap> snapFor(const TownCanvas& canvas, const ToolEvent& event)
{
    if (event.modifiers & Qt::AltModifier)
        return std::nullopt;
    return canvas.snap();
}

QPointF snappedPoint(const TownCanvas& canvas, const ToolEvent& event, QPointF at)
{
    const std::optional<GridSnap> snap = snapFor(canvas, event);
    return snap ? QPointF(snappedToGrid(at, snap->grid, snap->target)) : at;
}

} // namespace burgolan
