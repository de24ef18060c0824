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
    // Last change first: each then finds the town as it was right after it was made.
    document_.applyRecord(*record_, true);
    drawn_ = false;
}

void TownEdit::redo()
{
    if (drawn_)
        return;
    // The changes in their own order again bring back exactly what undo took away.
    document_.applyRecord(*record_, false);
    drawn_ = true;
}

} // namespace burgolan
