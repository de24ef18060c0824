#include "town/journal/journal_steps.h"

#include "town/items/town_items.h"
#include "town/town_file/json_text.h"
#include "town/town_file/parsed_json_size.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <map>

namespace burgolan::journal {

namespace {

using Kind = ItemChange::Kind;

// Ids are whole numbers below 2^53, which a JSON number holds exactly.
constexpr double kLargestId = 9007199254740992.0;

const char* kindName(Kind kind)
{
    switch (kind) {
    case Kind::Added: return "added";
    case Kind::Removed: return "removed";
    case Kind::Moved: return "moved";
    case Kind::Changed: return "changed";
    case Kind::Reordered: return "reordered";
    }
    return "";
}

std::optional<Kind> kindNamed(const QString& name)
{
    for (const Kind kind : {Kind::Added, Kind::Removed, Kind::Moved, Kind::Changed, Kind::Reordered})
        if (name == QLatin1String(kindName(kind)))
            return kind;
    return std::nullopt;
}

std::optional<ItemId> idIn(const QJsonValue& value)
{
    const double n = value.toDouble(-1);
    if (!value.isDouble() || !(n >= 1 && n < kLargestId) || n != std::floor(n))
        return std::nullopt;
    return ItemId(n);
}

std::optional<int> wholeIn(const QJsonValue& value, int lowest, int highest)
{
    const double n = value.toDouble(lowest - 1.0);
    if (!value.isDouble() || !(n >= lowest && n <= highest) || n != std::floor(n))
        return std::nullopt;
    return int(n);
}

// The JSON of a record: its own fields first, then the items' list.
EncodedRecord encoded(JsonText& json, const std::vector<const TownItem*>& listed)
{
    ItemPictures pictures = nameItemPictures(listed, LabelSheets::ByContent);
    json.raw(",").key("items").raw(encodeItemsJson(listed, pictures)).raw("}");
    return {json.take(), std::move(pictures.members)};
}

// The record's object and its items with their pictures, or nullopt with `error` set.
std::optional<std::pair<QJsonObject, std::vector<TownItem>>> recordItems(const QByteArray& payload,
                                                                         const MemberLoader& pictures, QString& error)
{
    // A record is not packed: parsed, an honest one takes at most some 40 times its bytes.
    if (parsedJsonBytes(payload) > kMaxParsedDescriptionBytes) {
        error = QStringLiteral("A record would take more memory to read than an honest one can ask for.");
        return std::nullopt;
    }
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(payload, &parse);
    if (!document.isObject()) {
        error = QStringLiteral("A record is not JSON (%1).").arg(parse.errorString());
        return std::nullopt;
    }
    const QJsonObject top = document.object();
    if (!top.value(QLatin1String("items")).isArray()) {
        error = QStringLiteral("A record has no list of items.");
        return std::nullopt;
    }
    std::optional<DecodedItems> items = decodeItems(top.value(QLatin1String("items")).toArray(), error);
    if (!items || !attachPictures(*items, pictures, error))
        return std::nullopt;
    return std::pair(top, std::move(items->items));
}

} // namespace

std::vector<StepChange> forwardChanges(const EditRecord& record, const TownItems& items)
{
    // Most steps only add (a stamp, a scatter, a stroke): each item is the one in the town.
    const bool onlyAdded = std::all_of(record.items.begin(), record.items.end(),
                                       [](const ItemChange& change) { return change.kind == Kind::Added; });
    if (onlyAdded) {
        std::vector<StepChange> changes;
        changes.reserve(record.items.size());
        for (const ItemChange& change : record.items) {
            const TownItem* now = items.find(change.id);
            changes.push_back({Kind::Added, change.id, now ? std::optional<TownItem>(*now) : std::nullopt, {}, 0});
        }
        return changes;
    }
    // Each id's version after the change looked at: as the town has it after the step, then
    // taken back change by change.
    std::map<ItemId, std::optional<TownItem>> after;
    const auto versionAfter = [&](ItemId id) -> std::optional<TownItem>& {
        auto found = after.find(id);
        if (found == after.end()) {
            const TownItem* now = items.find(id);
            found = after.emplace(id, now ? std::optional<TownItem>(*now) : std::nullopt).first;
        }
        return found->second;
    };
    std::vector<StepChange> changes(record.items.size());
    for (std::size_t k = record.items.size(); k-- > 0;) {
        const ItemChange& change = record.items[k];
        StepChange& forward = changes[k];
        forward.kind = change.kind;
        forward.id = change.id;
        switch (change.kind) {
        case Kind::Added:
            forward.item = std::exchange(versionAfter(change.id), std::nullopt);
            break;
        case Kind::Removed:
            versionAfter(change.id) = change.held;
            break;
        case Kind::Moved: {
            forward.moves = change.moves.empty() ? std::vector<QPoint>{change.delta} : change.moves;
            std::optional<TownItem>& version = versionAfter(change.id);
            if (version)
                version = movedItem(*version, -change.delta);
            break;
        }
        case Kind::Changed:
            forward.item = versionAfter(change.id);
            versionAfter(change.id) = change.held;
            break;
        case Kind::Reordered: {
            forward.newId = change.newId;
            std::optional<TownItem> moved = std::exchange(versionAfter(change.newId), std::nullopt);
            versionAfter(change.id) = std::move(moved);
            break;
        }
        }
    }
    return changes;
}

JournalSnapshot snapshotOf(const TownItems& items)
{
    JournalSnapshot snapshot{items.nextId(), items.lowestId(), {}};
    const std::vector<ItemId> ids = items.ids();
    snapshot.items.reserve(ids.size());
    for (const ItemId id : ids)
        snapshot.items.emplace_back(id, *items.find(id));
    return snapshot;
}

EncodedRecord encodeStep(const JournalStep& step)
{
    std::vector<const TownItem*> listed;
    JsonText json;
    json.raw("{").key("name").string(step.name).raw(",").key("kept").boolean(step.kept);
    json.raw(",").key("changes").raw("[");
    for (std::size_t k = 0; k < step.changes.size(); ++k) {
        const StepChange& change = step.changes[k];
        if (k)
            json.raw(",");
        json.raw("{").key("kind").string(QByteArray(kindName(change.kind)));
        json.raw(",").key("id").number(static_cast<long long>(change.id));
        if (change.item) {
            json.raw(",").key("item").number(int(listed.size()));
            listed.push_back(&*change.item);
        }
        if (change.kind == Kind::Moved) {
            json.raw(",").key("moves").raw("[");
            for (std::size_t m = 0; m < change.moves.size(); ++m)
                json.raw(m ? ",[" : "[").number(change.moves[m].x()).raw(",").number(change.moves[m].y()).raw("]");
            json.raw("]");
        }
        if (change.kind == Kind::Reordered)
            json.raw(",").key("to").number(static_cast<long long>(change.newId));
        json.raw("}");
    }
    json.raw("]");
    return encoded(json, listed);
}

EncodedRecord encodeSnapshot(const JournalSnapshot& snapshot)
{
    std::vector<const TownItem*> listed;
    listed.reserve(snapshot.items.size());
    JsonText json(qsizetype(snapshot.items.size()) * 140 + 64);
    json.raw("{").key("next").number(static_cast<long long>(snapshot.next));
    json.raw(",").key("lowest").number(static_cast<long long>(snapshot.lowest)).raw(",").key("ids").raw("[");
    for (std::size_t k = 0; k < snapshot.items.size(); ++k) {
        if (k)
            json.raw(",");
        json.number(static_cast<long long>(snapshot.items[k].first));
        listed.push_back(&snapshot.items[k].second);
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
    for (const QJsonValue& value : top.value(QLatin1String("changes")).toArray()) {
        const QJsonObject change = value.toObject();
        StepChange forward;
        const std::optional<Kind> kind = kindNamed(change.value(QLatin1String("kind")).toString());
        const std::optional<ItemId> id = idIn(change.value(QLatin1String("id")));
        if (!kind || !id)
            return refuse(QStringLiteral("a change has no kind or id"));
        forward.kind = *kind;
        forward.id = *id;
        if (*kind == Kind::Added || *kind == Kind::Changed) {
            const std::optional<int> item = wholeIn(change.value(QLatin1String("item")), 0, int(items.size()) - 1);
            if (!item)
                return refuse(QStringLiteral("a change names no item"));
            forward.item = items[std::size_t(*item)];
        }
        if (*kind == Kind::Moved) {
            for (const QJsonValue& move : change.value(QLatin1String("moves")).toArray()) {
                const auto dx = wholeIn(move.toArray().at(0), -65536, 65536);
                const auto dy = wholeIn(move.toArray().at(1), -65536, 65536);
                if (!dx || !dy)
                    return refuse(QStringLiteral("a move has no distance"));
                forward.moves.emplace_back(*dx, *dy);
            }
            if (forward.moves.empty())
                return refuse(QStringLiteral("a move has no distance"));
        }
        if (*kind == Kind::Reordered) {
            const std::optional<ItemId> to = idIn(change.value(QLatin1String("to")));
            if (!to)
                return refuse(QStringLiteral("a change of order has no place"));
            forward.newId = *to;
        }
        step.changes.push_back(std::move(forward));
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
    const std::optional<ItemId> next = idIn(top.value(QLatin1String("next")));
    const std::optional<ItemId> lowest = idIn(top.value(QLatin1String("lowest")));
    if (!next || !lowest || ids.size() != qsizetype(items.size())) {
        error = QStringLiteral("The record of the items as they stood cannot be read.");
        return std::nullopt;
    }
    JournalSnapshot snapshot{*next, *lowest, {}};
    snapshot.items.reserve(items.size());
    for (std::size_t k = 0; k < items.size(); ++k) {
        const std::optional<ItemId> id = idIn(ids[qsizetype(k)]);
        if (!id) {
            error = QStringLiteral("The record of the items as they stood names an item wrongly.");
            return std::nullopt;
        }
        snapshot.items.emplace_back(*id, std::move(items[k]));
    }
    return snapshot;
}

} // namespace burgolan::journal
