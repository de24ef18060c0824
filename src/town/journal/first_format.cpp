#include "town/journal/first_format.h"

#include "town/journal/record_json.h"

#include <QJsonArray>

namespace burgolan::journal {

std::optional<JournalSnapshot> FirstFormatReader::snapshot(const QByteArray& payload, const MemberLoader& pictures,
                                                           QString& error)
{
    auto read = recordItems(payload, pictures, error);
    if (!read)
        return std::nullopt;
    auto& [top, items] = *read;
    const QJsonArray places = top.value(QLatin1String("ids")).toArray();
    const std::optional<ItemPlace> front = numberIn(top.value(QLatin1String("next")));
    const std::optional<ItemPlace> back = numberIn(top.value(QLatin1String("lowest")));
    if (!front || !back || places.size() != qsizetype(items.size())) {
        error = QStringLiteral("The record of the items as they stood cannot be read.");
        return std::nullopt;
    }
    JournalSnapshot snapshot{{ItemId(items.size()) + 1, *front, *back}, {}};
    for (std::size_t k = 0; k < items.size(); ++k) {
        const std::optional<ItemPlace> place = numberIn(places[qsizetype(k)]);
        if (!place || !ids_.emplace(*place, next_).second) {
            error = QStringLiteral("The record of the items as they stood names an item wrongly.");
            return std::nullopt;
        }
        snapshot.items.push_back({next_++, *place, std::move(items[k])});
    }
    return snapshot;
}

std::optional<JournalStep> FirstFormatReader::step(const QByteArray& payload, const MemberLoader& pictures,
                                                   QString& error)
{
    std::optional<StepRecord> record = stepRecord(payload, pictures, "changes", error);
    if (!record)
        return std::nullopt;
    const std::vector<TownItem>& items = record->items;
    JournalStep step{record->name, record->kept, {}};
    const auto refuse = [&](const QString& why) {
        error = stepRefusal(step.name, why);
        return std::nullopt;
    };
    for (const QJsonValue& value : record->list) {
        const QJsonObject change = value.toObject();
        const QString kind = change.value(QLatin1String("kind")).toString();
        const std::optional<ItemPlace> place = numberIn(change.value(QLatin1String("id")));
        if (!place)
            return refuse(QStringLiteral("a change has no kind or id"));
        const auto item = [&]() -> std::optional<TownItem> {
            const std::optional<int> k = wholeIn(change.value(QLatin1String("item")), 0, int(items.size()) - 1);
            return k ? std::optional<TownItem>(items[std::size_t(*k)]) : std::nullopt;
        };
        if (kind == QLatin1String("added")) {
            std::optional<TownItem> added = item();
            if (!added)
                return refuse(QStringLiteral("a change names no item"));
            // A place is taken once: an item put back by undo comes back through the history.
            if (!ids_.emplace(*place, next_).second)
                return refuse(QStringLiteral("an item is added where another lies"));
            step.edits.push_back(AddItem{next_++, std::move(*added), OrderPlace::exactly(*place)});
            continue;
        }
        const auto known = ids_.find(*place);
        if (known == ids_.end())
            return refuse(QStringLiteral("a change names an item the journal never placed"));
        const ItemId id = known->second;
        if (kind == QLatin1String("removed")) {
            step.edits.push_back(RemoveItem{id});
        } else if (kind == QLatin1String("moved")) {
            std::vector<QPoint> moves;
            for (const QJsonValue& distance : change.value(QLatin1String("moves")).toArray()) {
                const auto dx = wholeIn(distance.toArray().at(0), -65536, 65536);
                const auto dy = wholeIn(distance.toArray().at(1), -65536, 65536);
                if (!dx || !dy)
                    return refuse(QStringLiteral("a move has no distance"));
                moves.emplace_back(*dx, *dy);
            }
            if (moves.empty())
                return refuse(QStringLiteral("a move has no distance"));
            step.edits.emplace_back(std::in_place_type<MoveItem>, MoveItem{id, std::move(moves)});
        } else if (kind == QLatin1String("changed")) {
            std::optional<TownItem> changed = item();
            if (!changed)
                return refuse(QStringLiteral("a change names no item"));
            step.edits.push_back(ReplaceItem{id, std::move(*changed)});
        } else if (kind == QLatin1String("reordered")) {
            const std::optional<ItemPlace> to = numberIn(change.value(QLatin1String("to")));
            if (!to)
                return refuse(QStringLiteral("a change of order has no place"));
            // Undo gives the item its old place again: both name it from here on.
            if (!ids_.emplace(*to, id).second && ids_.at(*to) != id)
                return refuse(QStringLiteral("an item is put where another lies"));
            step.edits.push_back(ReorderItem{id, OrderPlace::exactly(*to)});
        } else {
            return refuse(QStringLiteral("a change has no kind or id"));
        }
    }
    return step;
}

} // namespace burgolan::journal
