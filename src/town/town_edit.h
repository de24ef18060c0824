#pragma once
// One undo step: the pixels every paint of the step was about to overwrite, in paint order.
// The record lives apart from its command so that the history can be rebuilt (when the oldest
// steps are dropped) without copying pixels.
#include "town/pixel_patch.h"

#include <QString>
#include <QUndoCommand>

#include <memory>
#include <vector>

namespace burgolan {

class TownDocument;

struct EditRecord {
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
