#include "town/selection/item_selection.h"

#include "town/town_document.h"

#include <algorithm>
#include <unordered_set>

namespace burgolan {

ItemSelection::ItemSelection(TownDocument& document, QObject* parent)
    : QObject(parent)
    , document_(document)
{
    // Every change of the town (a step, undo, redo, a move in mid-drag) settles with this.
    connect(&document_, &TownDocument::historyChanged, this, [this] {
        if (!ids_.empty()) {
            dropGone();
            emit changed();
        }
    });
    connect(&document_, &TownDocument::townReplaced, this, &ItemSelection::clear);
}

bool ItemSelection::contains(ItemId id) const
{
    return std::find(ids_.begin(), ids_.end(), id) != ids_.end();
}

bool ItemSelection::dropGone()
{
    const TownItems& items = document_.items();
    // Gone, or on a layer hidden or locked since: it cannot be picked, so it is not selected.
    const auto gone = std::remove_if(ids_.begin(), ids_.end(), [&](ItemId id) { return !items.isPickable(id); });
    const bool any = gone != ids_.end();
    ids_.erase(gone, ids_.end());
    return any;
}

void ItemSelection::set(std::vector<ItemId> ids)
{
    const TownItems& items = document_.items();
    std::unordered_set<ItemId> seen;
    std::vector<ItemId> kept;
    kept.reserve(ids.size());
    for (const ItemId id : ids)
        if (items.isPickable(id) && seen.insert(id).second)
            kept.push_back(id);
    if (kept == ids_)
        return;
    ids_ = std::move(kept);
    emit changed();
}

void ItemSelection::add(ItemId id)
{
    if (contains(id) || !document_.items().isPickable(id))
        return;
    ids_.push_back(id);
    emit changed();
}

void ItemSelection::remove(ItemId id)
{
    const auto found = std::find(ids_.begin(), ids_.end(), id);
    if (found == ids_.end())
        return;
    ids_.erase(found);
    emit changed();
}

void ItemSelection::clear()
{
    if (ids_.empty())
        return;
    ids_.clear();
    emit changed();
}

void ItemSelection::selectAll()
{
    set(document_.items().pickableIds());
}

} // namespace burgolan
