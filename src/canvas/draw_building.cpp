#include "canvas/draw_building.h"

#include "core/placement.h"
#include "core/image_list.h"
#include "platform/picture_surface.h"

namespace burgolan {

void draw_building(PictureSurface& surface, const ImageList& building, double x, double y, int anchor)
{
    if (building.isEmpty())
        return;
    const QSize size(building.ImageWidth, building.ImageHeight);
    surface.drawImage(anchoredTopLeft(x, y, anchor, size), building.keyed());
}

} // namespace burgolan
