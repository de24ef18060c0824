#pragma once
// One printed document: a single page with pictures on it, or the sheets of a page layout;
// finished (handed to the printer) or dropped. The printer surface's origin is the top-left
// corner of the page's printable area.
#include "core/print/page_painting.h"

#include <QPoint>
#include <QSize>

#include <memory>

class QImage;
class QPrinter;

namespace burgolan {

struct PrintPage;

class PrintDocument {
public:
    virtual ~PrintDocument() = default;

    // Draws `picture` with its top-left at `at` at its natural size: one picture pixel is as
    // large as one screen pixel (1/96 inch on a 96 dpi screen). Nothing is scaled to the page;
    // what lies beyond the printable area is cut off. `at` is in picture pixels. The picture
    // must stay unchanged until the document is ended or dropped. False on failure.
    virtual bool paintPicture(QPoint at, const QImage& picture) = 0;
    // Adds a sheet showing `page` of `town` (core/print/page_painting.h draws it); the page is in
    // the printer's device units. The town must stay unchanged until the document is ended or
    // dropped. A document takes either pictures or sheets. False on failure.
    virtual bool paintPage(const QImage& town, const PrintPage& page) = 0;
    // The same for a town of `town` pixels whose sheets' pixels come from `pixels`, which must
    // stay valid until the document is ended or dropped.
    virtual bool paintPage(const PagePixels& pixels, QSize town, const PrintPage& page) = 0;
    // Finishes the document and hands it to the printer. False when that failed.
    virtual bool end() = 0;
    // Drops the document: nothing of it reaches the printer.
    virtual void abort() = 0;
};

// The real document on a QPrinter, in the printer's current settings; null when the printer
// cannot take a document.
std::unique_ptr<PrintDocument> beginPrinterDocument(QPrinter& printer);

} // namespace burgolan
