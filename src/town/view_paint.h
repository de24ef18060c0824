#pragma once
// Painting the town into a view at any zoom: crisp squares zoomed in, a smooth average zoomed
// out, read from the pyramid level nearest the zoom so a frame costs about what its view holds.
#include "core/view/zoom.h"

#include <QRect>
#include <QRgb>

class QImage;
class QPainter;

namespace burgolan {

class ViewPyramid;

// Paints the part of `town` that view rectangle `area` shows under `mapping`. Zoomed out past
// 1/4 it reads `pyramid`, which must be built; between 1/2 and 1/4 it reduces the visible part
// of the town by two on the spot. Leaves view pixels beyond the town unpainted.
void paintTownView(QPainter& painter, const QImage& town, const ViewPyramid& pyramid, const ViewMapping& mapping,
                   const QRect& area);

// Whether painting at `zoom` reads the pyramid.
bool viewNeedsPyramid(double zoom);

// The pyramid level a view at `zoom` reads: the coarsest whose pixels are no larger than the
// view's, so each way it holds at least one and fewer than two of its pixels per view pixel (the
// last of `levelCount` may hold fewer).
int pyramidLevelFor(double zoom, int levelCount);

// out[i] = row[columns[i]] for i < count: one row of a zoomed-out frame. `columns` must not
// decrease and must lie within [0, width).
void pickColumns(const QRgb* row, int width, const int* columns, QRgb* out, int count);

} // namespace burgolan
