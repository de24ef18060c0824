#pragma once
// Where the town goes on paper: which town pixels each sheet shows and where they land, for
// printing, the preview's page rectangles and PDF export alike.
//
// Everything on paper is in device units (dots of the printer or PDF writer) with the origin at
// the top-left corner of the printable area, as a painter on a QPrinter or QPdfWriter sees it.
#include "core/print/print_options.h"

#include <QLineF>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <vector>

class QPageLayout;

namespace burgolan {

struct Sheet {
    QRectF paper;      // the whole sheet; its top-left lies at or above and left of the origin
    QSizeF printable;  // the printable area, from the origin
    double dpi = 1200; // device units per inch
};

// The sheet of `layout` at `dpi` device units per inch.
Sheet sheetOf(const QPageLayout& layout, int dpi);

// Device units per inch of an exported PDF.
inline constexpr int kPdfDpi = 1200;
// Margins of a PDF page of a size of its own.
inline constexpr double kPdfMarginMm = 10;
// The PDF's page: the printer's page, or the chosen size and orientation with kPdfMarginMm
// margins.
QPageLayout pdfPageLayout(const PrintOptions& options, const QPageLayout& printerPage);

// Poster pages keep a band of this width inside the printable area's edges for their cut marks
// and label, where the printable area is large enough for it.
inline constexpr double kPosterBandMm = 6;

struct PrintPage {
    QRect town;          // the town pixels this sheet shows
    QRectF target;       // where they land, a whole number of units per pixel where the scale is
    bool turned = false; // a quarter turn clockwise: the town's top edge runs down the target's right side
    int row = 0;         // place in the poster, from 0
    int column = 0;
    std::vector<QLineF> cutMarks; // poster pages: short lines outside the town at its edges and overlaps
    QRectF label;                 // poster pages: room for "row r, column c"; empty when there is none
};

// The pages of one layout, made one at a time: a poster of a huge town at a small scale can
// take many thousands.
class PagePlan {
public:
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    int count() const { return rows_ * columns_; }
    bool turned() const { return turned_; }
    // Device units per town pixel.
    double scale() const { return scale_; }
    // Page `index` (row by row) of count().
    PrintPage page(int index) const;

private:
    friend PagePlan planPages(QSize, const Sheet&, const PrintOptions&, double, int);

    QSize town_;      // the town as laid out (turned when turned_)
    int townHeight_ = 0;
    bool turned_ = false;
    double scale_ = 1;
    QPointF origin_;  // top-left of the first page's target
    QSize tile_;      // town pixels a page shows, at most
    QSize step_;      // from one page's first pixel to the next one's
    int rows_ = 1;
    int columns_ = 1;
    bool poster_ = false;
    QRectF content_;  // poster: the printable area inside the band
    double band_ = 0; // poster: width of the band; 0 without marks and label
    QSizeF overlap_;  // poster: device units shared by neighbours
};

// Lays a `town` out on `sheet` as `options` ask. `naturalDpi` is the screen's pixels per inch
// (Natural size prints one town pixel as one screen pixel); `gridCell` is the town's grid cell
// in pixels, 0 without a grid.
//   Natural: one page, from the printable area's top-left corner; the pixels that reach into it.
//   Fit: one page, the whole town as large as the printable area allows, centred.
//   Scale: one page at the chosen scale from the top-left corner; the whole pixels that fit.
//   Poster: at the chosen scale, pages of whole pixels inside the band, neighbours sharing the
//   overlap (at most a page less one pixel), the last row and column as short as the town is.
// With turnToPage (all but Natural) a town whose shape differs from the printable area's
// (wide on upright, or the other way) is turned a quarter clockwise.
PagePlan planPages(QSize town, const Sheet& sheet, const PrintOptions& options, double naturalDpi, int gridCell);

// The text on a poster page: "row 2, column 3", counting from 1.
QString pageLabel(const PrintPage& page);

} // namespace burgolan
