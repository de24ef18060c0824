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

auto slotOf(std::vector<ItemIndex::Slot>& listed, ItemPlace place)
{
    return std::lower_bound(listed.begin(), listed.end(), place,
                            [](const ItemIndex::Slot& slot, ItemPlace wanted) { return slot.place < wanted; });
}

bool drawnBefore(const ItemIndex::Slot& a, const ItemIndex::Slot& b)
{
    return a.place < b.place;
}

} // namespace

void ItemIndex::insert(ItemPlace place, ItemId id, const std::vector<QRect>& areas)
{
    for (const QRect& area : areas) {
        forCells(area, [&](std::uint64_t k) {
            auto& listed = cells_[k];
            // Areas of one item often share cells; items arrive mostly on top.
            const auto at = slotOf(listed, place);
            if (at != listed.end() && at->place == place)
                at->reach |= area;
            else
                listed.insert(at, Slot{place, id, area});
        });
    }
}

void ItemIndex::erase(ItemPlace place, const std::vector<QRect>& areas)
{
    for (const QRect& area : areas) {
        forCells(area, [&](std::uint64_t k) {
            const auto found = cells_.find(k);
            if (found == cells_.end())
                return;
            auto& listed = found->second;
            const auto at = slotOf(listed, place);
            if (at != listed.end() && at->place == place)
                listed.erase(at);
            if (listed.empty())
                cells_.erase(found);
        });
    }
}

std::vector<ItemId> ItemIndex::near(const QRect& area) const
{
    // Each cell's list is in drawing order: the items of one cell (the usual case for a small
    // area) need no sorting, and several cells' are merged.
    std::vector<Slot> found;
    std::vector<Slot> cell;
    std::vector<Slot> merged;
    bool first = true;
    forCells(area, [&](std::uint64_t k) {
        const auto listed = cells_.find(k);
        if (listed == cells_.end())
            return;
        std::vector<Slot>& into = first ? found : cell;
        into.clear();
        for (const Slot& slot : listed->second)
            if (slot.reach.intersects(area))
                into.push_back(slot);
        if (first) {
            first = false;
            return;
        }
        merged.clear();
        std::set_union(found.begin(), found.end(), cell.begin(), cell.end(), std::back_inserter(merged), drawnBefore);
        found.swap(merged);
    });
    std::vector<ItemId> ids;
    ids.reserve(found.size());
    for (const Slot& slot : found)
        ids.push_back(slot.id);
    return ids;
}

const std::vector<ItemIndex::Slot>* ItemIndex::at(QPoint at) const
{
    const auto listed = cells_.find(key(cellOf(at.x()), cellOf(at.y())));
    return listed == cells_.end() ? nullptr : &listed->second;
}

} // namespace burgolan
