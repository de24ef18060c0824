#pragma once
// The current building at a point: stamped into the town, or shown as the preview over it.
// Both place it the same way: the corner chosen by `anchor` at (x, y), pushed to column or row 0
// when it would start left of or above the town. Magenta pixels leave the town as it was.
#include "core/placement.h"

namespace burgolan {

class CanvasOverlay;
struct BuildingSource;
class ImageList;
class TownDocument;

// `source` is what the building image was made from, kept with the stamp.
void draw_building(TownDocument& document, const ImageList& building, const BuildingSource& source, double x,
                   double y, AnchorMode anchor);
void preview_building(CanvasOverlay& overlay, const ImageList& building, double x, double y, AnchorMode anchor);

} // namespace burgolan
