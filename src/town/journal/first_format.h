#pragma once
// Journals of the first format named an item by its place in the drawing order, which changed
// when the item was brought to the front or sent to the back. Their records are read here into
// today's edits, each item getting an id in the order it first appears (the items as they stood
// first, in drawing order), so that they replay through the same document call as any other.
#include "town/journal/journal_steps.h"

#include <unordered_map>

namespace burgolan::journal {

class FirstFormatReader {
public:
    // The records back in today's form; nullopt with the reason in `error`, also when a step
    // names an item the journal never placed (it cannot be replayed: the journal is refused).
    std::optional<JournalSnapshot> snapshot(const QByteArray& payload, const MemberLoader& pictures, QString& error);
    std::optional<JournalStep> step(const QByteArray& payload, const MemberLoader& pictures, QString& error);

private:
    // Today's id of the item at the first format's `place`.
    std::unordered_map<ItemPlace, ItemId> ids_;
    ItemId next_ = 1;
};

} // namespace burgolan::journal
