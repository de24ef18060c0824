#include "town/items/item_index.h"

#include <algorithm>
#include <iterator>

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

namespace {

auto slotOf(std::vector<ItemIndex::Slot>& listed, ItemId id)
{
    return std::lower_bound(listed.begin(), listed.end(), id,
                            [](const ItemIndex::Slot& slot, ItemId wanted) { return slot.id < wanted; });
}

} // namespace

void ItemIndex::insert(ItemId id, const std::vector<QRect>& areas)
{
    for (const QRect& area : areas) {
        forCells(area, [&](std::uint64_t k) {
            auto& listed = cells_[k];
            // Areas of one item often share cells; ids arrive mostly in increasing order.
            const auto at = slotOf(listed, id);
            if (at != listed.end() && at->id == id)
                at->reach |= area;
            else
                listed.insert(at, Slot{id, area});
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
            auto& listed = found->second;
            const auto at = slotOf(listed, id);
            if (at != listed.end() && at->id == id)
                listed.erase(at);
            if (listed.empty())
                cells_.erase(found);
        });
    }
}

std::vector<ItemId> ItemIndex::near(const QRect& area) const
{
    // Each cell's list is sorted: the ids of one cell (the usual case for a small area) need no
    // sorting, and several cells' are merged.
    std::vector<ItemId> found;
    std::vector<ItemId> cell;
    std::vector<ItemId> merged;
    bool first = true;
    forCells(area, [&](std::uint64_t k) {
        const auto listed = cells_.find(k);
        if (listed == cells_.end())
            return;
        std::vector<ItemId>& into = first ? found : cell;
        into.clear();
        for (const Slot& slot : listed->second)
            if (slot.reach.intersects(area))
                into.push_back(slot.id);
        if (first) {
            first = false;
            return;
        }
        merged.clear();
        std::set_union(found.begin(), found.end(), cell.begin(), cell.end(), std::back_inserter(merged));
        found.swap(merged);
    });
    return found;
}

const std::vector<ItemIndex::Slot>* ItemIndex::at(QPoint at) const
{
    const auto listed = cells_.find(key(cellOf(at.x()), cellOf(at.y())));
    return listed == cells_.end() ? nullptr : &listed->second;
}

} // namespace burgolan
