#pragma once
// The items last cut or copied, in drawing order, for Paste. It is kept beside the town
// document, not in it: a new or opened town keeps it, so items copied in one town paste into
// another.
#include "town/items/town_item.h"

#include <QPoint>

#include <vector>

namespace burgolan {

class ItemClipboard {
public:
    const std::vector<TownItem>& items() const { return items_; }
    bool isEmpty() const { return items_.empty(); }
    void set(std::vector<TownItem> items) { items_ = std::move(items); }
    // Moves what is kept by `delta`, so that the next paste lands beside the last one.
    void shift(QPoint delta);

private:
    std::vector<TownItem> items_;
};

} // namespace burgolan
