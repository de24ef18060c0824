#pragma once
// The ids of a town's items by their places, in drawing order. A balanced tree of 100,000 items
// is some 17 nodes deep, scattered over memory, and finding a place in it (undo puts an item back
// at the place it had) costs a cache miss a level. Here the places lie in sorted runs of at most
// a few hundred, found by a binary search over the runs' first places, which stay in cache: a
// place is found in a run or two of contiguous memory, and the top, where most items go, at once.
#include "town/items/item_index.h"

#include <cstddef>
#include <vector>

namespace burgolan {

class ItemOrder {
public:
    struct Placed {
        ItemPlace place;
        ItemId id;
    };

    void clear();
    // Puts `id` at `place`; false (changing nothing) when the place is taken.
    bool insert(ItemPlace place, ItemId id);
    void erase(ItemPlace place);
    bool contains(ItemPlace place) const;

    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }
    // The topmost item's id, or 0 when there is none.
    ItemId topmost() const { return runs_.empty() ? 0 : runs_.back().back().id; }

    // Calls `visit(place, id)` for every item, bottom first.
    template <class Visit>
    void forEach(Visit&& visit) const
    {
        for (const std::vector<Placed>& run : runs_)
            for (const Placed& placed : run)
                visit(placed.place, placed.id);
    }

private:
    // The run that holds `place`, or would: the last whose first place is not above it.
    std::size_t runOf(ItemPlace place) const;
    void split(std::size_t run);

    std::vector<std::vector<Placed>> runs_; // never empty runs, each sorted, in order
    std::vector<ItemPlace> firsts_;         // each run's first place
    std::size_t count_ = 0;
};

} // namespace burgolan
