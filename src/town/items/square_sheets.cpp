#include "town/items/square_sheets.h"

#include <QImage>
#include <QPainter>

#include <deque>

namespace burgolan {

namespace {

int squareOf(int v)
{
    return v >= 0 ? v / kSheetSquare : -((-v - 1) / kSheetSquare) - 1;
}

// One sheet a thread and a depth of sheets within sheets, kept for the next drawing.
class SheetInUse {
public:
    SheetInUse()
    {
        if (sheets().size() <= depth())
            sheets().emplace_back(kSheetSquare, kSheetSquare, QImage::Format_ARGB32_Premultiplied);
        sheet_ = &sheets()[depth()];
        ++depth();
    }
    ~SheetInUse() { --depth(); }
    SheetInUse(const SheetInUse&) = delete;
    SheetInUse& operator=(const SheetInUse&) = delete;
    QImage& sheet() { return *sheet_; }

private:
    static std::deque<QImage>& sheets()
    {
        thread_local std::deque<QImage> kept; // a deque: a sheet stays where it is as more are made
        return kept;
    }
    static std::size_t& depth()
    {
        thread_local std::size_t inUse = 0;
        return inUse;
    }
    QImage* sheet_;
};

} // namespace

void drawOnSquareSheets(QPainter& painter, const QRect& area, double opacity,
                        const std::function<void(QPainter& sheet, const QRect& part)>& draw)
{
    if (area.isEmpty())
        return;
    SheetInUse inUse;
    QImage& sheet = inUse.sheet();
    if (sheet.isNull())
        return;
    for (int row = squareOf(area.top()); row <= squareOf(area.bottom()); ++row)
        for (int column = squareOf(area.left()); column <= squareOf(area.right()); ++column) {
            const QRect square(column * kSheetSquare, row * kSheetSquare, kSheetSquare, kSheetSquare);
            const QRect part = square & area;
            if (part.isEmpty())
                continue;
            const QRect onSheet = part.translated(-square.topLeft());
            {
                QPainter sheetPainter(&sheet);
                sheetPainter.setCompositionMode(QPainter::CompositionMode_Source);
                sheetPainter.fillRect(onSheet, Qt::transparent);
                sheetPainter.setCompositionMode(QPainter::CompositionMode_SourceOver);
                sheetPainter.translate(-square.topLeft());
                sheetPainter.setClipRect(part);
                draw(sheetPainter, part);
            }
            painter.save();
            painter.setClipRect(part);
            painter.setOpacity(opacity);
            painter.drawImage(part.topLeft(), sheet, onSheet);
            painter.restore();
        }
}

} // namespace burgolan
