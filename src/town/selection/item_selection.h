#pragma once
// The items the user has selected, by id, shared by every tool and the Edit menu (as a map
// document keeps its selected objects). Ids whose items are gone (undone, redone away, deleted)
// drop out after every change of the town, and a new or opened town starts with none.
#include "town/items/item_index.h"

#include <QObject>

#include <vector>

namespace burgolan {

class TownDocument;

class ItemSelection : public QObject {
    Q_OBJECT
public:
    explicit ItemSelection(TownDocument& document, QObject* parent = nullptr);

    // In the order they were selected.
    const std::vector<ItemId>& ids() const { return ids_; }
    bool isEmpty() const { return ids_.empty(); }
    bool contains(ItemId id) const;

    // Ids not in the town are left out.
    void set(std::vector<ItemId> ids);
    void add(ItemId id);
    void remove(ItemId id);
    void clear();
    // Every item in the town, grids too.
    void selectAll();

    const TownDocument& document() const { return document_; }

signals:
    // The ids changed, or the town did while some are selected (their frames may have moved).
    void changed();

private:
    // Drops the ids whose items are gone; true when any were.
    bool dropGone();

    TownDocument& document_;
    std::vector<ItemId> ids_;
};

} // namespace burgolan
