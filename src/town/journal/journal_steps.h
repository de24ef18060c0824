#pragma once
// What the recovery journal keeps of a town's items: each undo step as the changes it made, in
// order, with every added or changed item as that change left it, and (where a journal begins on
// a town that has items already) the items as they stood then with their ids. Replayed on the
// same base through the document, they give back the same items, ids, pixels and history.
#include "town/town_edit.h"
#include "town/town_file/item_description.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace burgolan {
class TownItems;
}

namespace burgolan::journal {

// One change of a step as it was made.
struct StepChange {
    ItemChange::Kind kind = ItemChange::Kind::Added;
    ItemId id = 0;
    std::optional<TownItem> item; // Added, Changed: the item as the change left it
    std::vector<QPoint> moves;    // Moved: each move as it was made
    ItemId newId = 0;             // Reordered: the id that gives the item's new place
};

struct JournalStep {
    QString name;
    bool kept = true; // false: the step was too large for the history, which it cleared
    std::vector<StepChange> changes;
};

// The items, their ids and the bounds of the ids handed out so far.
struct JournalSnapshot {
    ItemId next = 0;
    ItemId lowest = 0;
    std::vector<std::pair<ItemId, TownItem>> items;
};

// The step's changes in the order they were made, worked out from its record and the items as
// they stand right after it (walking back through the step from there).
std::vector<StepChange> forwardChanges(const EditRecord& record, const TownItems& items);
JournalSnapshot snapshotOf(const TownItems& items);

// A record's JSON, and every picture it names (each once, by content).
struct EncodedRecord {
    QByteArray payload;
    std::vector<PictureMember> pictures;
};
EncodedRecord encodeStep(const JournalStep& step);
EncodedRecord encodeSnapshot(const JournalSnapshot& snapshot);

// The records back, their pictures loaded through `pictures`; nullopt with the reason in `error`.
std::optional<JournalStep> decodeStep(const QByteArray& payload, const MemberLoader& pictures, QString& error);
std::optional<JournalSnapshot> decodeSnapshot(const QByteArray& payload, const MemberLoader& pictures, QString& error);

} // namespace burgolan::journal
