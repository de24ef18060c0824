#pragma once
// One undo step: how it changed the items, in the order the changes were made. The record lives
// apart from its command so that the history can be rebuilt (when the oldest steps are dropped)
// without copying pictures.
#include "town/items/town_item.h"
#include "town/items/item_index.h"

#include <QString>
#include <QUndoCommand>

#include <memory>
#include <optional>
#include <vector>

namespace burgolan {

class TownDocument;

// One change of the items in a step. An item that is out of the town (added and undone, or
// removed and not undone) waits in `held` to be put back; a changed item's other version (the
// old one until undone, then the new one) waits there too.
struct ItemChange {
    enum class Kind { Added, Removed, Moved, Changed, Reordered };
    Kind kind = Kind::Added;
    ItemId id = 0;
    std::optional<TownItem> held;
    QPoint delta;     // Moved
    ItemId newId = 0; // Reordered: the id that gives its new place in the order
    // Moved: each move as it was made (a drag's), whose sum is `delta`. A stroke's dabs moved one
    // way and the other are not always where one move of the sum puts them: they are fractions.
    std::vector<QPoint> moves{};
};

struct EditRecord {
    std::vector<ItemChange> items;
    std::int64_t bytes = 0;
};

class TownEdit : public QUndoCommand {
public:
    // The step is already drawn when it is pushed: the first redo() does nothing.
    TownEdit(TownDocument& document, const QString& name, std::shared_ptr<EditRecord> record);

    void undo() override;
    void redo() override;

    const std::shared_ptr<EditRecord>& record() const { return record_; }

private:
    TownDocument& document_;
    std::shared_ptr<EditRecord> record_;
    bool drawn_ = true;
};

} // namespace burgolan
