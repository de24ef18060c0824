#include "platform/print_document.h"

#include "core/print/page_painting.h"
#include "platform/screen.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <cmath>
#include <vector>

namespace burgolan {

namespace {

// Qt's PDF and CUPS print engines cannot abort a document once painting on the printer has
// begun: ending the painter always hands the document over. So the document collects what
// it will draw (views into the pictures, cut to the printable area, or the sheets of a layout)
// and opens the printer only in end(), where everything is drawn at once. A dropped document
// never reaches the printer.
class PrinterDocument : public PrintDocument {
public:
    explicit PrinterDocument(QPrinter& printer)
        : printer_(printer)
        , scale_(printer.resolution() / screenPixelsPerInch())
        , area_(0, 0, printer.width(), printer.height())
    {
    }

    bool paintPicture(QPoint at, const QImage& picture) override
    {
        if (finished_ || picture.isNull())
            return false;
        // The printable area in picture pixels, relative to the picture's top-left corner.
        const QRect reach(-at.x(), -at.y(), int(std::ceil(area_.width() / scale_)),
                          int(std::ceil(area_.height() / scale_)));
        const QRect part = reach.intersected(picture.rect());
        if (part.isEmpty())
            return true;
        const QRectF target((at.x() + part.left()) * scale_, (at.y() + part.top()) * scale_,
                            part.width() * scale_, part.height() * scale_);
        pieces_.push_back({target, townPart(picture, part)});
        return true;
    }

    bool paintPage(const QImage& town, const PrintPage& page) override
    {
        if (finished_ || town.isNull() || (town_ && town_ != &town) || pixels_)
            return false;
        town_ = &town;
        pages_.push_back(page);
        return true;
    }

    bool paintPage(const PagePixels& pixels, QSize town, const PrintPage& page) override
    {
        if (finished_ || !pixels || town_)
            return false;
        pixels_ = pixels;
        townSize_ = town;
        pages_.push_back(page);
        return true;
    }

    bool end() override
    {
        if (finished_)
            return false;
        finished_ = true;
        // Every document is one copy; the copies are separate documents.
        const int copies = printer_.copyCount();
        printer_.setCopyCount(1);
        QPainter painter;
        bool ok = painter.begin(&printer_);
        if (ok) {
            painter.setClipRect(area_);
            for (const Piece& piece : pieces_)
                painter.drawImage(piece.target, piece.picture);
            for (size_t i = 0; i < pages_.size() && ok; ++i) {
                if (i > 0) {
                    ok = printer_.newPage();
                    // The windows repaint between sheets; the town stays as it is.
                    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                }
                painter.setClipRect(area_);
                if (town_)
                    paintPrintPage(painter, *town_, pages_[i], printer_.resolution());
                else
                    paintPrintPage(painter, pixels_, townSize_, pages_[i], printer_.resolution());
            }
            ok = painter.end() && ok;
        }
        printer_.setCopyCount(copies);
        pieces_.clear();
        pages_.clear();
        return ok;
    }

    void abort() override
    {
        finished_ = true;
        pieces_.clear();
        pages_.clear();
    }

private:
    struct Piece {
        QRectF target;  // device pixels of the printable area
        QImage picture; // the visible part, at its own resolution
    };

    QPrinter& printer_;
    double scale_; // printer device pixels per picture pixel
    QRect area_;   // the printable area in printer device pixels
    std::vector<Piece> pieces_;
    const QImage* town_ = nullptr; // the town the sheets show
    PagePixels pixels_; // or where their pixels come from
    QSize townSize_;
    std::vector<PrintPage> pages_;
    bool finished_ = false;
};

} // namespace

std::unique_ptr<PrintDocument> beginPrinterDocument(QPrinter& printer)
{
    if (!printer.isValid())
        return nullptr;
    return std::make_unique<PrinterDocument>(printer);
}

} // namespace burgolan
