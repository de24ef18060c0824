#pragma once
// Drawing one sheet of a layout: shared by the printer, the PDF export and the tests that look
// at a sheet's pixels.
#include "core/print/page_layout.h"

#include <QImage>

#include <functional>

class QPainter;

namespace burgolan {

// Above this many town pixels per inch of paper a sheet gets the town reduced to it (by area
// averaging, from the page's own rectangle): finer detail cannot be seen, and a fitted huge town
// would otherwise go to the printer or PDF whole.
inline constexpr double kMaxSheetPixelsPerInch = 300;

// The pixels `part` of `town` as an image over the town's own bits: nothing is copied, so the
// town must outlive it unchanged. Pictures whose pixels do not start on a byte are copied.
QImage townPart(const QImage& town, const QRect& part);

// Where a sheet's town pixels come from: `part` of the town as `size` pixels (its own size, or
// fewer where the sheet gets the town reduced). A null image draws no town on the sheet.
using PagePixels = std::function<QImage(const QRect& part, QSize size)>;

// The pixels of `town` itself, reduced by area averaging where asked (as sheets always were).
// The town must outlive the function unchanged.
PagePixels townPixels(const QImage& town);

// Draws `page` of `town` with `painter`, whose device has `dpi` units per inch and whose origin is
// the printable area's top-left corner: the page's town pixels into its target, unchanged where
// the sheet holds at most kMaxSheetPixelsPerInch of them (turned when the page is), then its
// cut marks as thin black lines and its label in small type.
void paintPrintPage(QPainter& painter, const QImage& town, const PrintPage& page, double dpi);
// The same with the town's pixels from `pixels`, for a town of `town` pixels.
void paintPrintPage(QPainter& painter, const PagePixels& pixels, QSize town, const PrintPage& page, double dpi);

} // namespace burgolan
