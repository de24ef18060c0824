#pragma once
// One undo step: the items it added, and the pixels every plain paint of the step was about to
// overwrite, in paint order. The record lives apart from its command so that the history can be rebuilt (when the oldest
// steps are dropped) without copying pixels.
#include "town/items/town_item.h"
#include "town/items/item_index.h"
#include "town/pixel_patch.h"

#include <QString>
#include <QUndoCommand>

#include <memory>
#include <optional>
#include <vector>

namespace burgolan {

class TownDocument;

// An item the step added. While the step is undone, the item waits here to be put back.
struct AddedItem {
    ItemId id = 0;
    std::optional<TownItem> undone;
};

struct EditRecord {
    std::vector<AddedItem> added;
    std::vector<PixelPatch> patches;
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
