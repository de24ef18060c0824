#include "town/selection/selection_picture.h"

#include "town/town_document.h"

#include <QPainter>

#include <unordered_set>

namespace burgolan {

std::optional<QImage> selectionPicture(const TownDocument& document, const std::vector<ItemId>& ids,
                                       std::int64_t maxPixels)
{
    const std::unordered_set<ItemId> chosen(ids.begin(), ids.end());
    std::vector<const TownItem*> drawn;
    QRect frame;
    for (const ItemId id : document.items().ids()) {
        if (!chosen.count(id))
            continue;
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
    QImage scratch; // one layer's memory for every grid
    for (const TownItem* item : drawn) {
        painter.setClipRect(frame);
        drawItem(painter, *item, frame, &scratch);
    }
    return picture;
}

} // namespace burgolan
