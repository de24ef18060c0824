#include "town/journal/journal_steps.h"

#include "town/journal/edit_json.h"
#include "town/journal/record_json.h"
#include "town/town_file/layer_json.h"

#include <QJsonArray>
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

} // namespace

JournalSnapshot snapshotOf(const TownItems& items)
{
    JournalSnapshot snapshot{items.counters(), {}, items.layers()};
    const std::vector<ItemId> ids = items.ids();
    snapshot.items.reserve(ids.size());
    for (const ItemId id : ids)
        snapshot.items.push_back({id, *items.placeOf(id), *items.find(id), items.layerOf(id)});
    return snapshot;
}

EncodedRecord encodeStep(const JournalStep& step)
{
    std::vector<const TownItem*> listed;
    JsonText json;
    json.raw("{").key("name").string(step.name).raw(",").key("kept").boolean(step.kept);
    json.raw(",").key("edits").raw("[");
    for (std::size_t k = 0; k < step.edits.size(); ++k) {
        if (k)
            json.raw(",");
        writeEdit(json, step.edits[k], listed);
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
    json.raw(",").key("nextLayer").number(static_cast<long long>(counters.nextLayer));
    json.raw(",").key("layers").raw("[");
    for (std::size_t k = 0; k < snapshot.layers.size(); ++k) {
        json.raw(k ? ",{" : "{").key("id").number(static_cast<long long>(snapshot.layers[k].id));
        writeLayerLook(json.raw(",").key("look"), snapshot.layers[k].look);
        json.raw("}");
    }
    json.raw("]");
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
    json.raw("]").raw(",").key("itemLayers").raw("[");
    for (std::size_t k = 0; k < snapshot.items.size(); ++k) {
        if (k)
            json.raw(",");
        json.number(static_cast<long long>(snapshot.items[k].layer));
    }
    json.raw("]");
    return encoded(json, listed);
}

std::optional<JournalStep> decodeStep(const QByteArray& payload, const MemberLoader& pictures, QString& error)
{
    std::optional<StepRecord> record = stepRecord(payload, pictures, "edits", error);
    if (!record)
        return std::nullopt;
    const std::vector<TownItem>& items = record->items;
    JournalStep step{record->name, record->kept, {}};
    const auto refuse = [&](const QString& why) {
        error = stepRefusal(step.name, why);
        return std::nullopt;
    };
    for (const QJsonValue& value : record->list) {
        QString why;
        std::optional<ItemEdit> edit = readEdit(value.toObject(), items, why);
        if (!edit)
            return refuse(why);
        step.edits.push_back(std::move(*edit));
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
    // Layers: where a record lists none, its items lie on the one layer a town starts with.
    const QJsonArray itemLayers = top.value(QLatin1String("itemLayers")).toArray();
    if (top.contains(QLatin1String("layers"))) {
        const std::optional<LayerId> nextLayer = numberIn(top.value(QLatin1String("nextLayer")));
        snapshot.layers.clear();
        for (const QJsonValue& value : top.value(QLatin1String("layers")).toArray()) {
            const std::optional<LayerId> id = numberIn(value.toObject().value(QLatin1String("id")));
            const std::optional<LayerLook> look = readLayerLook(value.toObject().value(QLatin1String("look")).toObject());
            if (!id || !look || !nextLayer || itemLayers.size() != ids.size()) {
                error = QStringLiteral("The record of the layers as they stood cannot be read.");
                return std::nullopt;
            }
            snapshot.layers.push_back({*id, *look});
        }
        snapshot.counters.nextLayer = *nextLayer;
    }
    snapshot.items.reserve(items.size());
    for (std::size_t k = 0; k < items.size(); ++k) {
        const std::optional<ItemId> id = numberIn(ids[qsizetype(k)]);
        const std::optional<ItemPlace> place = numberIn(places[qsizetype(k)]);
        const std::optional<LayerId> layer =
            itemLayers.isEmpty() ? std::optional<LayerId>(kFirstLayer) : numberIn(itemLayers[qsizetype(k)]);
        if (!id || !place || !layer) {
            error = QStringLiteral("The record of the items as they stood names an item wrongly.");
            return std::nullopt;
        }
        snapshot.items.push_back({*id, *place, std::move(items[k]), *layer});
    }
    return snapshot;
}

} // namespace burgolan::journal
