#pragma once
// Painting the town into a view at any zoom. Each view pixel shows the pixel under its centre of
// the coarsest picture no coarser than the view: the town itself from 1/2 up (crisp squares
// zoomed in), the town halved between 1/4 and 1/2, a pyramid level below, the reduced pictures
// being block averages. So every zoom's frame costs about what a 1:1 frame of the view costs.
#include "core/view/zoom.h"

#include <QRect>
#include <QRgb>

class QImage;
class QPainter;

namespace burgolan {

class HalfReduction;
class ViewPyramid;

// Paints the part of `town` that view rectangle `area` shows under `mapping`. At 1/4 and below
// it reads `pyramid`, which must be built (without it, `half`); between 1/4 and 1/2 `half`,
// which it brings to cover the view. Leaves view pixels beyond the town unpainted.
void paintTownView(QPainter& painter, const QImage& town, const ViewPyramid& pyramid, HalfReduction& half,
                   const ViewMapping& mapping, const QRect& area);

// Whether painting at `zoom` reads the pyramid.
bool viewNeedsPyramid(double zoom);
// Whether painting at `zoom` reads the town halved.
bool viewNeedsHalf(double zoom);

// The pyramid level a view at `zoom` reads: the coarsest whose pixels are no larger than the
// view's, so each way it holds at least one and fewer than two of its pixels per view pixel (the
// last of `levelCount` may hold fewer).
int pyramidLevelFor(double zoom, int levelCount);

// out[i] = row[columns[i]] for i < count: one row of a zoomed-out frame. `columns` must not
// decrease and must lie within [0, width).
void pickColumns(const QRgb* row, int width, const int* columns, QRgb* out, int count);

} // namespace burgolan
