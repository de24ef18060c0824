#include "town/layers/layer_operations.h"

#include "town/items/item_edit.h"
#include "town/items/town_items.h"
#include "town/town_document.h"

#include <algorithm>

namespace burgolan {

namespace {

// Applies `change` to the layer's look as one step `stepName`; false when the look stays.
template <typename Change>
bool changeLook(TownDocument& document, LayerId layer, const QString& stepName, Change change)
{
    const TownLayer* found = document.items().findLayer(layer);
    if (!found)
        return false;
    LayerLook look = found->look;
    change(look);
    if (look == found->look)
        return false;
    return document.apply(ChangeLayer{layer, std::move(look)}, stepName);
}

} // namespace

QString newLayerName(const TownItems& items)
{
    const std::vector<TownLayer> layers = items.layers();
    const auto taken = [&layers](const QString& name) {
        return std::any_of(layers.begin(), layers.end(), [&name](const TownLayer& l) { return l.look.name == name; });
    };
    for (std::size_t n = layers.size() + 1;; ++n) {
        const QString name = QStringLiteral("Layer %1").arg(n);
        if (!taken(name))
            return name;
    }
}

std::optional<std::size_t> layerPosition(const TownItems& items, LayerId layer)
{
    const std::vector<TownLayer> layers = items.layers();
    for (std::size_t k = 0; k < layers.size(); ++k)
        if (layers[k].id == layer)
            return k;
    return std::nullopt;
}

std::vector<ItemId> itemsOnLayer(const TownItems& items, LayerId layer)
{
    std::vector<ItemId> on;
    for (ItemId id : items.ids())
        if (items.layerOf(id) == layer)
            on.push_back(id);
    return on;
}

LayerId addLayerAboveCurrent(TownDocument& document)
{
    const std::size_t position = layerPosition(document.items(), document.currentLayer()).value_or(0) + 1;
    LayerLook look;
    look.name = newLayerName(document.items());
    if (!document.apply(AddLayer{0, std::move(look), position}, QStringLiteral("Add Layer")))
        return 0;
    const LayerId added = document.items().layers().at(position).id;
    document.setCurrentLayer(added);
    return added;
}

bool deleteCurrentLayer(TownDocument& document)
{
    const TownItems& items = document.items();
    const LayerId layer = document.currentLayer();
    const std::optional<std::size_t> position = layerPosition(items, layer);
    if (!position || items.layers().size() < 2)
        return false;
    std::vector<ItemEdit> edits;
    for (ItemId id : itemsOnLayer(items, layer))
        edits.emplace_back(RemoveItem{id});
    edits.emplace_back(RemoveLayer{layer});
    if (!document.apply(std::move(edits), QStringLiteral("Delete Layer")))
        return false;
    document.setCurrentLayer(document.items().layers().at(*position > 0 ? *position - 1 : 0).id);
    return true;
}

bool renameLayer(TownDocument& document, LayerId layer, const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return false;
    return changeLook(document, layer, QStringLiteral("Rename Layer"), [&](LayerLook& look) { look.name = trimmed; });
}

bool showLayer(TownDocument& document, LayerId layer, bool shown)
{
    return changeLook(document, layer, shown ? QStringLiteral("Show Layer") : QStringLiteral("Hide Layer"),
                      [&](LayerLook& look) { look.visible = shown; });
}

bool lockLayer(TownDocument& document, LayerId layer, bool locked)
{
    return changeLook(document, layer, locked ? QStringLiteral("Lock Layer") : QStringLiteral("Unlock Layer"),
                      [&](LayerLook& look) { look.locked = locked; });
}

bool setLayerOpacity(TownDocument& document, LayerId layer, int opacity)
{
    return changeLook(document, layer, QStringLiteral("Layer Opacity"),
                      [&](LayerLook& look) { look.opacity = std::clamp(opacity, 0, kFullOpacity); });
}

bool setLayerGameMasterOnly(TownDocument& document, LayerId layer, bool gameMasterOnly)
{
    return changeLook(document, layer, QStringLiteral("Game Master's Layer"),
                      [&](LayerLook& look) { look.gameMasterOnly = gameMasterOnly; });
}

bool moveLayerTo(TownDocument& document, LayerId layer, std::size_t position)
{
    const std::optional<std::size_t> from = layerPosition(document.items(), layer);
    if (!from || *from == position || position >= document.items().layers().size())
        return false;
    return document.apply(MoveLayer{layer, position}, QStringLiteral("Move Layer"));
}

bool moveItemsToLayer(TownDocument& document, const std::vector<ItemId>& ids, LayerId layer)
{
    const TownItems& items = document.items();
    if (!items.findLayer(layer))
        return false;
    std::vector<ItemEdit> edits;
    for (ItemId id : ids)
        if (items.find(id) && items.layerOf(id) != layer)
            edits.emplace_back(MoveToLayer{id, layer});
    if (edits.empty())
        return false;
    return document.apply(std::move(edits), QStringLiteral("Move to Layer"));
}

} // namespace burgolan
