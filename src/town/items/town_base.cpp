#include "town/items/town_base.h"

#include <algorithm>
#include <cstring>

namespace burgolan {

void TownBase::reset(QSize town, std::optional<QRgb> colour)
{
    town_ = town;
    colour_ = colour;
    tiles_.clear();
    keptBytes_ = 0;
}

bool TownBase::keep(const QImage& town, const QRect& area)
{
    if (colour_)
        return true;
    const QRect inside = area & QRect(QPoint(0, 0), town_);
    if (inside.isEmpty())
        return true;
    for (int row = inside.top() / kTile; row <= inside.bottom() / kTile; ++row) {
        for (int column = inside.left() / kTile; column <= inside.right() / kTile; ++column) {
            const std::uint64_t k = key(column, row);
            if (tiles_.count(k))
                continue;
            const QRect tile = QRect(column * kTile, row * kTile, kTile, kTile) & QRect(QPoint(0, 0), town_);
            QImage kept = town.copy(tile);
            if (kept.isNull())
                return false;
            keptBytes_ += kept.sizeInBytes();
            tiles_.emplace(k, std::move(kept));
        }
    }
    return true;
}

void TownBase::restore(QImage& picture, const QRect& area, QPoint origin) const
{
    const QRect inside = area & QRect(QPoint(0, 0), town_) & picture.rect().translated(origin);
    if (inside.isEmpty())
        return;
    if (colour_) {
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y - origin.y())) + (inside.left() - origin.x());
            std::fill(line, line + inside.width(), *colour_);
        }
        return;
    }
    for (int row = inside.top() / kTile; row <= inside.bottom() / kTile; ++row) {
        for (int column = inside.left() / kTile; column <= inside.right() / kTile; ++column) {
            const auto found = tiles_.find(key(column, row));
            if (found == tiles_.end())
                continue; // never drawn over: the town still shows the base there
            const QPoint tile(column * kTile, row * kTile);
            const QRect part = QRect(tile, found->second.size()) & inside;
            for (int y = part.top(); y <= part.bottom(); ++y)
                std::memcpy(picture.scanLine(y - origin.y()) + std::size_t(part.left() - origin.x()) * 4,
                            found->second.constScanLine(y - tile.y()) + std::size_t(part.left() - tile.x()) * 4,
                            std::size_t(part.width()) * 4);
        }
    }
}

} // namespace burgolan
