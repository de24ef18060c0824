#pragma once

namespace burgolan {

class ImageList;
class PictureSurface;

// Draws the current building with the corner chosen by `anchor` at (x, y), pushed to
// column or row 0 when it would start left of or above the canvas, on whichever target
// the surface has in force. Magenta pixels leave the canvas as it was.
void draw_building(PictureSurface& surface, const ImageList& building, double x, double y, int anchor);

} // namespace burgolan
