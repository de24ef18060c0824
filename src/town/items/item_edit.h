#pragma once
// One change of the town's items, as a value: what the user did, what undo does to take it back,
// what the recovery journal writes and replays. Applying an edit gives the edit that takes it
// back (TownItems::apply), so undo keeps only that, and redo gets the edit back by applying it.
#include "town/items/item_index.h"
#include "town/items/town_item.h"
#include "town/items/town_layer.h"

#include <QPoint>

#include <variant>
#include <vector>

namespace burgolan {

// Where an edit puts an item in the drawing order: over every item, under every item, or at a
// place it had before (what undo puts back).
struct OrderPlace {
    enum class Kind { Top, Bottom, At };
    Kind kind = Kind::Top;
    ItemPlace at = 0;
    bool operator==(const OrderPlace&) const = default;

    static OrderPlace top() { return {}; }
    static OrderPlace bottom() { return {Kind::Bottom, 0}; }
    static OrderPlace exactly(ItemPlace place) { return {Kind::At, place}; }
};

// A new item, or one put back. Id 0 takes the next free id; layer 0 is the topmost layer.
struct AddItem {
    ItemId id = 0;
    TownItem item;
    OrderPlace place{};
    LayerId layer = 0;
};

struct RemoveItem {
    ItemId id = 0;
};

// Moves by each distance in turn (a drag's moves as it made them: a stroke's dabs are fractions,
// and several moves do not always put them where one move of the sum does). Grids do not move.
struct MoveItem {
    ItemId id = 0;
    std::vector<QPoint> moves;
};

// Another version of the item in its place (a turned building, a restyled label).
struct ReplaceItem {
    ItemId id = 0;
    TownItem item;
};

// The item to another place in the drawing order; its id stays.
struct ReorderItem {
    ItemId id = 0;
    OrderPlace place{};
};

// The item onto another layer, keeping its place in the order.
struct MoveToLayer {
    ItemId id = 0;
    LayerId layer = 0;
};

// A new layer, or one put back, at `position` among the layers (0 the bottom). Id 0 takes the
// next free id.
struct AddLayer {
    LayerId id = 0;
    LayerLook look;
    std::size_t position = 0;
};

// A layer that holds no item out of the town; the last layer cannot go.
struct RemoveLayer {
    LayerId id = 0;
};

// Another name, visibility, lock, opacity or mark for the layer.
struct ChangeLayer {
    LayerId id = 0;
    LayerLook look;
};

// The layer to `position` among the layers, its items with it.
struct MoveLayer {
    LayerId id = 0;
    std::size_t position = 0;
};

using ItemEdit = std::variant<AddItem, RemoveItem, MoveItem, ReplaceItem, ReorderItem, MoveToLayer, AddLayer,
                              RemoveLayer, ChangeLayer, MoveLayer>;

// The item or layer an edit names.
inline std::uint64_t editedItem(const ItemEdit& edit)
{
    return std::visit([](const auto& e) -> std::uint64_t { return e.id; }, edit);
}

} // namespace burgolan
