#include "town/selection/selection_picture.h"

#include "town/selection/item_operations.h"
#include "town/items/town_items.h"
#include "town/town_document.h"

#include <QPainter>

namespace burgolan {

std::optional<QImage> selectionPicture(const TownDocument& document, const std::vector<ItemId>& ids,
                                       std::int64_t maxPixels)
{
    std::vector<const TownItem*> drawn;
    QRect frame;
    for (const ItemId id : inDrawingOrder(document, ids)) {
        const TownItem* item = document.items().find(id);
        drawn.push_back(item);
        for (const QRect& area : itemAreas(*item))
            frame |= area;
    }
    frame &= QRect(QPoint(0, 0), document.size());
    if (frame.isEmpty() || std::int64_t(frame.width()) * frame.height() > maxPixels)
        return std::nullopt;
    QImage picture(frame.size(), QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return std::nullopt;
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.translate(-frame.topLeft());
    // A grid is drawn a band of rows at a time, as the town draws it, so that its layer stays small.
    const int band = drawBandRows(frame.width());
    QImage scratch;
    for (const TownItem* item : drawn) {
        const bool grid = std::holds_alternative<GridItem>(*item);
        for (int top = frame.top(); top <= frame.bottom(); top += grid ? band : frame.height()) {
            const QRect rows = QRect(frame.left(), top, frame.width(), grid ? band : frame.height()) & frame;
            painter.setClipRect(rows);
            drawItem(painter, *item, rows, &scratch);
        }
    }
    return picture;
}

} // namespace burgolan
