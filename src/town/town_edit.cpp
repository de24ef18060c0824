#include "town/town_edit.h"

#include "town/town_document.h"

namespace burgolan {

TownEdit::TownEdit(TownDocument& document, const QString& name, std::shared_ptr<EditRecord> record)
    : QUndoCommand(name)
    , document_(document)
    , record_(std::move(record))
{
}

void TownEdit::undo()
{
    // Last paint first: each patch then finds the town as it was right after its own paint.
    document_.applyRecord(*record_, true);
    drawn_ = false;
}

void TownEdit::redo()
{
    if (drawn_)
        return;
    // Undo's swaps in reverse order bring back exactly the pixels undo replaced.
    document_.applyRecord(*record_, false);
    drawn_ = true;
}

} // namespace burgolan
