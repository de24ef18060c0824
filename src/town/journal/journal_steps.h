#pragma once
// What the recovery journal keeps of a town's items: each undo step as the edits it made, in
// order, and (where a journal begins on a town that has items already) the items as they stood
// then with their ids and places. Replayed on the same base through the document, they give back
// the same items, ids, pixels and history.
#include "town/items/item_edit.h"
#include "town/items/town_items.h"
#include "town/town_file/item_description.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace burgolan::journal {

struct JournalStep {
    QString name;
    bool kept = true; // false: the step was too large for the history, which it cleared
    std::vector<ItemEdit> edits; // as they were made
};

// The layers, the items in drawing order with their ids, places and layers, and the counters the
// ids and places were handed out from.
struct JournalSnapshot {
    TownItems::Counters counters;
    std::vector<TownItems::Placed> items;
    std::vector<TownLayer> layers{TownLayer{kFirstLayer, LayerLook{firstLayerName()}}};
};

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
