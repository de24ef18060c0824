#pragma once
// One undo step: the edits that take it back, in the order they were made. The record lives
// apart from its command so that the history can be rebuilt (when the oldest steps are dropped)
// without copying pictures.
#include "town/items/item_edit.h"

#include <QString>
#include <QUndoCommand>

#include <cstdint>
#include <memory>
#include <vector>

namespace burgolan {

class TownDocument;

struct EditRecord {
    // While the step is done: for each edit made, the edit that takes it back. Once undone: the
    // edits that make it again. Either way, applying them gives the others back.
    std::vector<ItemEdit> edits;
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
