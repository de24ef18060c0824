#include "town/items/item_index.h"

#include <algorithm>

namespace burgolan {

namespace {

int cellOf(int coordinate)
{
    // Floor division: areas may start left of or above the town.
    return coordinate >= 0 ? coordinate / ItemIndex::kCell : -((-coordinate + ItemIndex::kCell - 1) / ItemIndex::kCell);
}

} // namespace

template <class F>
void ItemIndex::forCells(const QRect& area, F&& f) const
{
    if (area.isEmpty())
        return;
    for (int row = cellOf(area.top()); row <= cellOf(area.bottom()); ++row)
        for (int column = cellOf(area.left()); column <= cellOf(area.right()); ++column)
            f(key(column, row));
}

void ItemIndex::insert(ItemId id, const std::vector<QRect>& areas)
{
    for (const QRect& area : areas) {
        forCells(area, [&](std::uint64_t k) {
            auto& ids = cells_[k];
            // Areas of one item often share cells; ids arrive mostly in increasing order.
            const auto at = std::lower_bound(ids.begin(), ids.end(), id);
            if (at == ids.end() || *at != id)
                ids.insert(at, id);
        });
    }
}

void ItemIndex::erase(ItemId id, const std::vector<QRect>& areas)
{
    for (const QRect& area : areas) {
        forCells(area, [&](std::uint64_t k) {
            const auto found = cells_.find(k);
            if (found == cells_.end())
                return;
            auto& ids = found->second;
            const auto at = std::lower_bound(ids.begin(), ids.end(), id);
            if (at != ids.end() && *at == id)
                ids.erase(at);
            if (ids.empty())
                cells_.erase(found);
        });
    }
}

std::vector<ItemId> ItemIndex::near(const QRect& area) const
{
    std::vector<ItemId> found;
    forCells(area, [&](std::uint64_t k) {
        const auto cell = cells_.find(k);
        if (cell != cells_.end())
            found.insert(found.end(), cell->second.begin(), cell->second.end());
    });
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

} // namespace burgolan
