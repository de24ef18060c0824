#include "canvas/draw_building.h"

#include "canvas/canvas_overlay.h"
#include "core/image_list.h"
#include "core/placement.h"
#include "town/town_painter.h"

namespace burgolan {

namespace {

QPoint topLeftOf(const ImageList& building, double x, double y, AnchorMode anchor)
{
    return anchoredTopLeft(x, y, anchor, QSize(building.ImageWidth, building.ImageHeight));
}

} // namespace

void draw_building(TownDocument& document, const ImageList& building, const BuildingSource& source, double x,
                   double y, AnchorMode anchor)
{
    if (!building.isEmpty())
        stampPicture(document, topLeftOf(building, x, y, anchor), building.keyed(), source, building.scale());
}

void preview_building(CanvasOverlay& overlay, const ImageList& building, double x, double y, AnchorMode anchor)
{
    if (!building.isEmpty())
        overlay.showPicture(topLeftOf(building, x, y, anchor), building.keyed());
}

} // namespace burgolan
