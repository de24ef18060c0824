#include "town/items/item_index.h"

#include <algorithm>
#include <iterator>

namespace burgolan {

void ItemIndex::reset(QSize town)
{
    columns_ = (std::max(0, town.width()) + kCell - 1) / kCell;
    rows_ = (std::max(0, town.height()) + kCell - 1) / kCell;
    cells_.clear();
    cells_.shrink_to_fit();
    cells_.resize(std::size_t(columns_) * std::size_t(rows_));
}

template <class F>
void ItemIndex::forCells(const QRect& area, F&& f) const
{
    if (area.isEmpty())
        return;
    const int top = std::max(0, area.top()) / kCell;
    const int bottom = std::min(rows_ * kCell - 1, area.bottom());
    const int left = std::max(0, area.left()) / kCell;
    const int right = std::min(columns_ * kCell - 1, area.right());
    if (bottom < 0 || right < 0)
        return;
    for (int row = top; row <= bottom / kCell; ++row)
        for (int column = left; column <= right / kCell; ++column)
            f(std::size_t(row) * std::size_t(columns_) + std::size_t(column));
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

void ItemIndex::insert(ItemPlace place, const PlacedItem& item, const std::vector<QRect>& areas)
{
    for (const QRect& area : areas) {
        forCells(area, [&](std::size_t k) {
            auto& listed = cells_[k];
            // Areas of one item often share cells; items arrive mostly on top.
            const auto at = slotOf(listed, place);
            if (at != listed.end() && at->place == place)
                at->reach |= area;
            else
                listed.insert(at, Slot{place, &item, area});
        });
    }
}

void ItemIndex::erase(ItemPlace place, const std::vector<QRect>& areas)
{
    for (const QRect& area : areas) {
        forCells(area, [&](std::size_t k) {
            auto& listed = cells_[k];
            const auto at = slotOf(listed, place);
            if (at != listed.end() && at->place == place)
                listed.erase(at);
            if (listed.empty())
                listed.shrink_to_fit();
        });
    }
}

std::vector<const PlacedItem*> ItemIndex::near(const QRect& area) const
{
    // Each cell's list is in drawing order: the items of one cell (the usual case for a small
    // area) need no sorting, and several cells' are merged.
    std::vector<Slot> found;
    std::vector<Slot> cell;
    std::vector<Slot> merged;
    bool first = true;
    forCells(area, [&](std::size_t k) {
        const std::vector<Slot>& listed = cells_[k];
        if (listed.empty())
            return;
        std::vector<Slot>& into = first ? found : cell;
        into.clear();
        for (const Slot& slot : listed)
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
    std::vector<const PlacedItem*> items;
    items.reserve(found.size());
    for (const Slot& slot : found)
        items.push_back(slot.item);
    return items;
}

const std::vector<ItemIndex::Slot>* ItemIndex::at(QPoint at) const
{
    if (at.x() < 0 || at.y() < 0 || at.x() >= columns_ * kCell || at.y() >= rows_ * kCell)
        return nullptr;
    const std::vector<Slot>& listed = cells_[std::size_t(at.y() / kCell) * std::size_t(columns_) + std::size_t(at.x() / kCell)];
    return listed.empty() ? nullptr : &listed;
}

} // namespace burgolan
