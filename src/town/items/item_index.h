#pragma once
// Which items lie near a rectangle, at a cost that follows the items there, not how many the
// town holds: the town is cut into square cells, and each cell lists the items whose areas
// reach into it, with the rectangle around those areas, so that most items that do not reach a
// point or rectangle are passed over without looking at them. Only the parts of areas inside
// the town are listed.
#include "town/items/item_id.h"

#include <QRect>
#include <QSize>

#include <cstdint>
#include <vector>

namespace burgolan {

// An item as the town keeps it (town_items.h): the index points at it, so that what it lists is
// reached without looking it up again.
struct PlacedItem;

class ItemIndex {
public:
    static constexpr int kCell = 64;

    struct Slot {
        ItemPlace place;
        const PlacedItem* item;
        QRect reach; // around the item's areas that were inserted into this cell
    };

    // No items, over a town of `town`'s size: items lie inside it.
    void reset(QSize town);
    // Lists `item`, at `place` in the drawing order, in the cells its areas reach. The item must
    // stay where it is until it is erased.
    void insert(ItemPlace place, const PlacedItem& item, const std::vector<QRect>& areas);
    void erase(ItemPlace place, const std::vector<QRect>& areas);
    // Every item whose areas' rectangle meets `area`, each once, in drawing order. Some may not
    // reach `area` itself; callers check their areas.
    std::vector<const PlacedItem*> near(const QRect& area) const;
    // The items listed in the cell of town pixel `at`, in drawing order; nullptr for none.
    const std::vector<Slot>* at(QPoint at) const;

private:
    template <class F>
    void forCells(const QRect& area, F&& f) const;

    // The town's cells row by row: a cell is found at once, with no table to look it up in.
    std::vector<std::vector<Slot>> cells_;
    int columns_ = 0;
    int rows_ = 0;
};

} // namespace burgolan
