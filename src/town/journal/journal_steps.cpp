#include "town/journal/journal_steps.h"

#include "town/journal/record_json.h"
#include "town/town_file/json_text.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <map>

namespace burgolan::journal {

namespace {

// The JSON of a record: its own fields first, then the items' list.
EncodedRecord encoded(JsonText& json, const std::vector<const TownItem*>& listed)
{
    ItemPictures pictures = nameItemPictures(listed, LabelSheets::ByContent);
    json.raw(",").key("items").raw(encodeItemsJson(listed, pictures)).raw("}");
    return {json.take(), std::move(pictures.members)};
}

// Each edit's name in a record.
struct EditName {
    const char* operator()(const AddItem&) const { return "add"; }
    const char* operator()(const RemoveItem&) const { return "remove"; }
    const char* operator()(const MoveItem&) const { return "move"; }
    const char* operator()(const ReplaceItem&) const { return "replace"; }
    const char* operator()(const ReorderItem&) const { return "reorder"; }
};

void writePlace(JsonText& json, const OrderPlace& place)
{
    switch (place.kind) {
    case OrderPlace::Kind::Top: json.string(QByteArray("top")); break;
    case OrderPlace::Kind::Bottom: json.string(QByteArray("bottom")); break;
    case OrderPlace::Kind::At: json.number(static_cast<long long>(place.at)); break;
    }
}

std::optional<OrderPlace> placeIn(const QJsonValue& value)
{
    if (value.isUndefined() || value.toString() == QLatin1String("top"))
        return OrderPlace::top();
    if (value.toString() == QLatin1String("bottom"))
        return OrderPlace::bottom();
    if (const std::optional<std::uint64_t> at = numberIn(value))
        return OrderPlace::exactly(*at);
    return std::nullopt;
}

} // namespace

JournalSnapshot snapshotOf(const TownItems& items)
{
    JournalSnapshot snapshot{items.counters(), {}};
    const std::vector<ItemId> ids = items.ids();
    snapshot.items.reserve(ids.size());
    for (const ItemId id : ids)
        snapshot.items.push_back({id, *items.placeOf(id), *items.find(id)});
    return snapshot;
}

EncodedRecord encodeStep(const JournalStep& step)
{
    std::vector<const TownItem*> listed;
    JsonText json;
    json.raw("{").key("name").string(step.name).raw(",").key("kept").boolean(step.kept);
    json.raw(",").key("edits").raw("[");
    for (std::size_t k = 0; k < step.edits.size(); ++k) {
        const ItemEdit& edit = step.edits[k];
        if (k)
            json.raw(",");
        json.raw("{").key("edit").string(QByteArray(std::visit(EditName{}, edit)));
        json.raw(",").key("id").number(static_cast<long long>(editedItem(edit)));
        const auto item = [&](const TownItem& it) {
            json.raw(",").key("item").number(int(listed.size()));
            listed.push_back(&it);
        };
        if (const auto* add = std::get_if<AddItem>(&edit)) {
            item(add->item);
            if (add->place != OrderPlace::top())
                writePlace(json.raw(",").key("place"), add->place);
        } else if (const auto* replace = std::get_if<ReplaceItem>(&edit)) {
            item(replace->item);
        } else if (const auto* move = std::get_if<MoveItem>(&edit)) {
            json.raw(",").key("moves").raw("[");
            for (std::size_t m = 0; m < move->moves.size(); ++m)
                json.raw(m ? ",[" : "[").number(move->moves[m].x()).raw(",").number(move->moves[m].y()).raw("]");
            json.raw("]");
        } else if (const auto* reorder = std::get_if<ReorderItem>(&edit)) {
            writePlace(json.raw(",").key("place"), reorder->place);
        }
        json.raw("}");
    }
    json.raw("]");
    return encoded(json, listed);
}

EncodedRecord encodeSnapshot(const JournalSnapshot& snapshot)
{
    std::vector<const TownItem*> listed;
    listed.reserve(snapshot.items.size());
    JsonText json(qsizetype(snapshot.items.size()) * 160 + 96);
    const TownItems::Counters& counters = snapshot.counters;
    json.raw("{").key("next").number(static_cast<long long>(counters.nextId));
    json.raw(",").key("front").number(static_cast<long long>(counters.front));
    json.raw(",").key("back").number(static_cast<long long>(counters.back)).raw(",").key("ids").raw("[");
    for (std::size_t k = 0; k < snapshot.items.size(); ++k) {
        if (k)
            json.raw(",");
        json.number(static_cast<long long>(snapshot.items[k].id));
        listed.push_back(&snapshot.items[k].item);
    }
    json.raw("]").raw(",").key("places").raw("[");
    for (std::size_t k = 0; k < snapshot.items.size(); ++k) {
        if (k)
            json.raw(",");
        json.number(static_cast<long long>(snapshot.items[k].place));
    }
    json.raw("]");
    return encoded(json, listed);
}

std::optional<JournalStep> decodeStep(const QByteArray& payload, const MemberLoader& pictures, QString& error)
{
    auto read = recordItems(payload, pictures, error);
    if (!read)
        return std::nullopt;
    auto& [top, items] = *read;
    JournalStep step;
    step.name = top.value(QLatin1String("name")).toString();
    step.kept = top.value(QLatin1String("kept")).toBool(true);
    const auto refuse = [&](const QString& why) {
        error = QStringLiteral("A step “%1” cannot be read: %2.").arg(step.name, why);
        return std::nullopt;
    };
    if (!top.value(QLatin1String("edits")).isArray())
        return refuse(QStringLiteral("it has no list of edits"));
    for (const QJsonValue& value : top.value(QLatin1String("edits")).toArray()) {
        const QJsonObject edit = value.toObject();
        const QString kind = edit.value(QLatin1String("edit")).toString();
        const std::optional<ItemId> id = numberIn(edit.value(QLatin1String("id")));
        if (!id)
            return refuse(QStringLiteral("an edit names no item"));
        const auto item = [&]() -> std::optional<TownItem> {
            const std::optional<int> k = wholeIn(edit.value(QLatin1String("item")), 0, int(items.size()) - 1);
            return k ? std::optional<TownItem>(items[std::size_t(*k)]) : std::nullopt;
        };
        const std::optional<OrderPlace> place = placeIn(edit.value(QLatin1String("place")));
        if (!place)
            return refuse(QStringLiteral("an edit names no place in the order"));
        if (kind == QLatin1String("add") || kind == QLatin1String("replace")) {
            std::optional<TownItem> it = item();
            if (!it)
                return refuse(QStringLiteral("an edit names no item"));
            if (kind == QLatin1String("add"))
                step.edits.push_back(AddItem{*id, std::move(*it), *place});
            else
                step.edits.push_back(ReplaceItem{*id, std::move(*it)});
        } else if (kind == QLatin1String("remove")) {
            step.edits.push_back(RemoveItem{*id});
        } else if (kind == QLatin1String("move")) {
            MoveItem move{*id, {}};
            for (const QJsonValue& distance : edit.value(QLatin1String("moves")).toArray()) {
                const auto dx = wholeIn(distance.toArray().at(0), -65536, 65536);
                const auto dy = wholeIn(distance.toArray().at(1), -65536, 65536);
                if (!dx || !dy)
                    return refuse(QStringLiteral("a move has no distance"));
                move.moves.emplace_back(*dx, *dy);
            }
            if (move.moves.empty())
                return refuse(QStringLiteral("a move has no distance"));
            step.edits.push_back(std::move(move));
        } else if (kind == QLatin1String("reorder")) {
            step.edits.push_back(ReorderItem{*id, *place});
        } else {
            return refuse(QStringLiteral("an edit is of no known kind"));
        }
    }
    return step;
}

std::optional<JournalSnapshot> decodeSnapshot(const QByteArray& payload, const MemberLoader& pictures, QString& error)
{
    auto read = recordItems(payload, pictures, error);
    if (!read)
        return std::nullopt;
    auto& [top, items] = *read;
    const QJsonArray ids = top.value(QLatin1String("ids")).toArray();
    const QJsonArray places = top.value(QLatin1String("places")).toArray();
    const std::optional<ItemId> next = numberIn(top.value(QLatin1String("next")));
    const std::optional<ItemPlace> front = numberIn(top.value(QLatin1String("front")));
    const std::optional<ItemPlace> back = numberIn(top.value(QLatin1String("back")));
    if (!next || !front || !back || ids.size() != qsizetype(items.size()) || places.size() != ids.size()) {
        error = QStringLiteral("The record of the items as they stood cannot be read.");
        return std::nullopt;
    }
    JournalSnapshot snapshot{{*next, *front, *back}, {}};
    snapshot.items.reserve(items.size());
    for (std::size_t k = 0; k < items.size(); ++k) {
        const std::optional<ItemId> id = numberIn(ids[qsizetype(k)]);
        const std::optional<ItemPlace> place = numberIn(places[qsizetype(k)]);
        if (!id || !place) {
            error = QStringLiteral("The record of the items as they stood names an item wrongly.");
            return std::nullopt;
        }
        snapshot.items.push_back({*id, *place, std::move(items[k])});
    }
    return snapshot;
}

} // namespace burgolan::journal
