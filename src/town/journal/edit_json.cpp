#include "town/journal/edit_json.h"

#include "town/journal/record_json.h"
#include "town/town_file/layer_json.h"

#include <QJsonArray>

#include <type_traits>
#include <variant>

namespace burgolan::journal {

namespace {

// Each kind of edit's name in a record.
struct EditName {
    const char* operator()(const AddItem&) const { return "add"; }
    const char* operator()(const RemoveItem&) const { return "remove"; }
    const char* operator()(const MoveItem&) const { return "move"; }
    const char* operator()(const ReplaceItem&) const { return "replace"; }
    const char* operator()(const ReorderItem&) const { return "reorder"; }
    const char* operator()(const MoveToLayer&) const { return "toLayer"; }
    const char* operator()(const AddLayer&) const { return "addLayer"; }
    const char* operator()(const RemoveLayer&) const { return "removeLayer"; }
    const char* operator()(const ChangeLayer&) const { return "changeLayer"; }
    const char* operator()(const MoveLayer&) const { return "moveLayer"; }
};

// The most layers a town may have: a position past it is damage.
constexpr int kMostLayers = 10'000;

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

// What each kind of edit holds besides its name and item id.
class FieldWriter {
public:
    FieldWriter(JsonText& json, std::vector<const TownItem*>& listed) : json_(json), listed_(listed) {}

    void operator()(const AddItem& edit)
    {
        item(edit.item);
        if (edit.place != OrderPlace::top())
            writePlace(json_.raw(",").key("place"), edit.place);
        if (edit.layer != 0)
            json_.raw(",").key("layer").number(static_cast<long long>(edit.layer));
    }
    void operator()(const RemoveItem&) {}
    void operator()(const MoveItem& edit)
    {
        json_.raw(",").key("moves").raw("[");
        for (std::size_t m = 0; m < edit.moves.size(); ++m)
            json_.raw(m ? ",[" : "[").number(edit.moves[m].x()).raw(",").number(edit.moves[m].y()).raw("]");
        json_.raw("]");
    }
    void operator()(const ReplaceItem& edit) { item(edit.item); }
    void operator()(const ReorderItem& edit) { writePlace(json_.raw(",").key("place"), edit.place); }
    void operator()(const MoveToLayer& edit) { json_.raw(",").key("layer").number(static_cast<long long>(edit.layer)); }
    void operator()(const AddLayer& edit)
    {
        writeLayerLook(json_.raw(",").key("look"), edit.look);
        json_.raw(",").key("position").number(static_cast<long long>(edit.position));
    }
    void operator()(const RemoveLayer&) {}
    void operator()(const ChangeLayer& edit) { writeLayerLook(json_.raw(",").key("look"), edit.look); }
    void operator()(const MoveLayer& edit)
    {
        json_.raw(",").key("position").number(static_cast<long long>(edit.position));
    }

private:
    void item(const TownItem& item)
    {
        json_.raw(",").key("item").number(int(listed_.size()));
        listed_.push_back(&item);
    }

    JsonText& json_;
    std::vector<const TownItem*>& listed_;
};

// Reads what a kind of edit holds; `why` says what is wrong when it cannot.
class FieldReader {
public:
    FieldReader(const QJsonObject& object, const std::vector<TownItem>& items, ItemId id, QString& why)
        : object_(object), items_(items), id_(id), why_(why)
    {
    }

    std::optional<ItemEdit> operator()(std::type_identity<AddItem>) const
    {
        std::optional<TownItem> it = item();
        std::optional<OrderPlace> where = place();
        if (!it || !where)
            return std::nullopt;
        LayerId onLayer = 0;
        if (object_.contains(QLatin1String("layer"))) {
            const std::optional<LayerId> named = layer();
            if (!named)
                return std::nullopt;
            onLayer = *named;
        }
        return AddItem{id_, std::move(*it), *where, onLayer};
    }
    std::optional<ItemEdit> operator()(std::type_identity<RemoveItem>) const { return RemoveItem{id_}; }
    std::optional<ItemEdit> operator()(std::type_identity<MoveItem>) const
    {
        MoveItem move{id_, {}};
        for (const QJsonValue& distance : object_.value(QLatin1String("moves")).toArray()) {
            const auto dx = wholeIn(distance.toArray().at(0), -65536, 65536);
            const auto dy = wholeIn(distance.toArray().at(1), -65536, 65536);
            if (!dx || !dy)
                break;
            move.moves.emplace_back(*dx, *dy);
        }
        if (move.moves.empty() || move.moves.size() != std::size_t(object_.value(QLatin1String("moves")).toArray().size())) {
            why_ = QStringLiteral("a move has no distance");
            return std::nullopt;
        }
        return move;
    }
    std::optional<ItemEdit> operator()(std::type_identity<ReplaceItem>) const
    {
        std::optional<TownItem> it = item();
        if (!it)
            return std::nullopt;
        return ReplaceItem{id_, std::move(*it)};
    }
    std::optional<ItemEdit> operator()(std::type_identity<ReorderItem>) const
    {
        const std::optional<OrderPlace> where = place();
        if (!where)
            return std::nullopt;
        return ReorderItem{id_, *where};
    }
    std::optional<ItemEdit> operator()(std::type_identity<MoveToLayer>) const
    {
        const std::optional<LayerId> onto = layer();
        if (!onto)
            return std::nullopt;
        return MoveToLayer{id_, *onto};
    }
    std::optional<ItemEdit> operator()(std::type_identity<AddLayer>) const
    {
        const std::optional<LayerLook> seen = look();
        const std::optional<std::size_t> at = position();
        if (!seen || !at)
            return std::nullopt;
        return AddLayer{id_, *seen, *at};
    }
    std::optional<ItemEdit> operator()(std::type_identity<RemoveLayer>) const { return RemoveLayer{id_}; }
    std::optional<ItemEdit> operator()(std::type_identity<ChangeLayer>) const
    {
        const std::optional<LayerLook> seen = look();
        if (!seen)
            return std::nullopt;
        return ChangeLayer{id_, *seen};
    }
    std::optional<ItemEdit> operator()(std::type_identity<MoveLayer>) const
    {
        const std::optional<std::size_t> at = position();
        if (!at)
            return std::nullopt;
        return MoveLayer{id_, *at};
    }

private:
    std::optional<TownItem> item() const
    {
        const std::optional<int> k = wholeIn(object_.value(QLatin1String("item")), 0, int(items_.size()) - 1);
        if (!k)
            why_ = QStringLiteral("an edit names no item");
        return k ? std::optional<TownItem>(items_[std::size_t(*k)]) : std::nullopt;
    }
    std::optional<OrderPlace> place() const
    {
        std::optional<OrderPlace> where = placeIn(object_.value(QLatin1String("place")));
        if (!where)
            why_ = QStringLiteral("an edit names no place in the order");
        return where;
    }

    std::optional<LayerId> layer() const
    {
        std::optional<LayerId> named = numberIn(object_.value(QLatin1String("layer")));
        if (!named)
            why_ = QStringLiteral("an edit names no layer");
        return named;
    }
    std::optional<LayerLook> look() const
    {
        std::optional<LayerLook> seen = readLayerLook(object_.value(QLatin1String("look")).toObject());
        if (!seen)
            why_ = QStringLiteral("a layer's look cannot be read");
        return seen;
    }
    std::optional<std::size_t> position() const
    {
        const std::optional<int> at = wholeIn(object_.value(QLatin1String("position")), 0, kMostLayers);
        if (!at)
            why_ = QStringLiteral("a layer has no position");
        return at ? std::optional<std::size_t>(std::size_t(*at)) : std::nullopt;
    }

    const QJsonObject& object_;
    const std::vector<TownItem>& items_;
    ItemId id_;
    QString& why_;
};

// The kind of edit named `name`, read by `reader`: tried against every kind the variant holds.
template <std::size_t K = 0>
std::optional<ItemEdit> readNamed(const QString& name, const FieldReader& reader, QString& why)
{
    if constexpr (K == std::variant_size_v<ItemEdit>) {
        why = QStringLiteral("an edit is of no known kind");
        return std::nullopt;
    } else {
        using Edit = std::variant_alternative_t<K, ItemEdit>;
        if (name == QLatin1String(EditName{}(Edit{})))
            return reader(std::type_identity<Edit>{});
        return readNamed<K + 1>(name, reader, why);
    }
}

} // namespace

void writeEdit(JsonText& json, const ItemEdit& edit, std::vector<const TownItem*>& listed)
{
    json.raw("{").key("edit").string(QByteArray(std::visit(EditName{}, edit)));
    json.raw(",").key("id").number(static_cast<long long>(editedItem(edit)));
    std::visit(FieldWriter(json, listed), edit);
    json.raw("}");
}

std::optional<ItemEdit> readEdit(const QJsonObject& object, const std::vector<TownItem>& items, QString& why)
{
    const std::optional<ItemId> id = numberIn(object.value(QLatin1String("id")));
    if (!id) {
        why = QStringLiteral("an edit names no item");
        return std::nullopt;
    }
    return readNamed(object.value(QLatin1String("edit")).toString(), FieldReader(object, items, *id, why), why);
}

} // namespace burgolan::journal
