// TownItems' layers: which item lies on which, the order they are drawn in, and the edits of them.
#include "town/items/town_items.h"

#include <QPainter>

#include <algorithm>
#include <unordered_set>

namespace burgolan {

std::size_t TownItems::rankOf(LayerId id) const
{
    for (std::size_t k = 0; k < layers_.size(); ++k)
        if (layers_[k].layer.id == id)
            return k;
    return layers_.size();
}

bool TownItems::allPlain() const
{
    return std::all_of(layers_.begin(), layers_.end(), [](const LayerEntry& layer) { return layer.layer.look.plain(); });
}

bool TownItems::placeTaken(ItemPlace place) const
{
    return std::any_of(layers_.begin(), layers_.end(), [&](const LayerEntry& layer) { return layer.order.contains(place); });
}

bool TownItems::setLayers(std::vector<TownLayer> layers)
{
    std::unordered_set<LayerId> seen;
    for (const TownLayer& layer : layers)
        if (layer.id == 0 || !seen.insert(layer.id).second || layer.look.opacity < 0 || layer.look.opacity > kFullOpacity)
            return false;
    if (layers.empty())
        return false;
    layers_.clear();
    for (TownLayer& layer : layers) {
        nextLayer_ = std::max(nextLayer_, layer.id + 1);
        layers_.push_back({std::move(layer), {}});
    }
    return true;
}

std::vector<TownLayer> TownItems::layers() const
{
    std::vector<TownLayer> listed;
    listed.reserve(layers_.size());
    for (const LayerEntry& layer : layers_)
        listed.push_back(layer.layer);
    return listed;
}

const TownLayer* TownItems::findLayer(LayerId id) const
{
    const std::size_t rank = rankOf(id);
    return rank == layers_.size() ? nullptr : &layers_[rank].layer;
}

LayerId TownItems::layerOf(ItemId id) const
{
    const auto found = items_.find(id);
    return found == items_.end() ? 0 : found->second.layer;
}

ItemId TownItems::topmost() const
{
    for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer)
        if (!layer->order.empty())
            return layer->order.topmost();
    return 0;
}

std::vector<ItemId> TownItems::pickableIds() const
{
    std::vector<ItemId> ids;
    for (const LayerEntry& layer : layers_)
        if (pickable(layer.layer.look))
            layer.order.forEach([&](ItemPlace, ItemId id) { ids.push_back(id); });
    return ids;
}

bool TownItems::isPickable(ItemId id) const
{
    const auto found = items_.find(id);
    return found != items_.end() && pickable(layers_[rankOf(found->second.layer)].layer.look);
}

ItemId TownItems::topmostOf(LayerId layer) const
{
    const std::size_t rank = rankOf(layer);
    return rank == layers_.size() ? 0 : layers_[rank].order.topmost();
}

std::vector<const PlacedItem*> TownItems::drawnNear(const QRect& part) const
{
    std::vector<const PlacedItem*> near = index_.near(part);
    // The index gives them by their places; the layers come first.
    if (layers_.size() > 1)
        std::stable_sort(near.begin(), near.end(),
                         [this](const PlacedItem* a, const PlacedItem* b) { return rankOf(a->layer) < rankOf(b->layer); });
    return near;
}

std::vector<QRect> TownItems::layerAreas(const LayerEntry& layer) const
{
    std::vector<QRect> areas;
    layer.order.forEach([&](ItemPlace, ItemId id) {
        const std::vector<QRect>& its = items_.at(id).areas;
        areas.insert(areas.end(), its.begin(), its.end());
    });
    return areas;
}

QRect TownItems::layerBounds(LayerId layer) const
{
    const std::size_t rank = rankOf(layer);
    QRect bounds;
    if (rank == layers_.size())
        return bounds;
    for (const QRect& area : layerAreas(layers_[rank]))
        bounds |= area;
    return bounds & QRect(QPoint(0, 0), town_);
}

void TownItems::drawLayerAlone(LayerId layer, QImage& picture, QPoint origin) const
{
    const QRect part = layerBounds(layer) & picture.rect().translated(origin);
    if (part.isEmpty())
        return;
    std::vector<const PlacedItem*> near = drawnNear(part);
    std::erase_if(near, [layer](const PlacedItem* item) { return item->layer != layer; });
    QPainter painter(&picture);
    painter.translate(-origin);
    painter.setClipRect(part);
    QImage scratch;
    drawItems(painter, near, 0, near.size(), part, &scratch);
}

bool TownItems::placeThenRedraw(QImage& town, std::vector<Placed> items, const CarryOn& carryOn)
{
    std::size_t kept = 0;
    for (Placed& placed : items) {
        std::vector<QRect> areas = inside(itemAreas(placed.item));
        if (!keepBase(town, areas))
            return false;
        place(placed.id, placed.place, placed.layer, std::move(placed.item), std::move(areas));
        if (carryOn && !carryOn(++kept))
            return false;
    }
    // A band of rows at a time: a see-through layer's sheet stays small.
    const int band = drawBandRows(town.width());
    for (int k = 0; k < drawBands(town.width(), town.height()); ++k)
        redraw(town, QRect(0, k * band, town.width(), band));
    return true;
}

std::optional<ItemEdit> TownItems::moveToLayer(QImage& town, const MoveToLayer& edit, std::vector<QRect>& changed)
{
    const auto found = items_.find(edit.id);
    if (found == items_.end() || rankOf(edit.layer) == layers_.size() || found->second.layer == edit.layer)
        return std::nullopt;
    Entry& entry = found->second;
    const LayerId old = entry.layer;
    orderOf(old).erase(entry.place);
    orderOf(edit.layer).insert(entry.place, edit.id);
    entry.layer = edit.layer;
    redrawAll(town, entry.areas);
    changed.insert(changed.end(), entry.areas.begin(), entry.areas.end());
    return MoveToLayer{edit.id, old};
}

std::optional<ItemEdit> TownItems::addLayer(const AddLayer& edit)
{
    const LayerId id = edit.id == 0 ? nextLayer_ : edit.id;
    if (rankOf(id) != layers_.size() || edit.position > layers_.size() || edit.look.opacity < 0
        || edit.look.opacity > kFullOpacity)
        return std::nullopt;
    nextLayer_ = std::max(nextLayer_, id + 1);
    // A layer comes without items: nothing shows otherwise.
    layers_.insert(layers_.begin() + std::ptrdiff_t(edit.position), LayerEntry{TownLayer{id, edit.look}, {}});
    return RemoveLayer{id};
}

std::optional<ItemEdit> TownItems::removeLayer(const RemoveLayer& edit)
{
    const std::size_t rank = rankOf(edit.id);
    if (rank == layers_.size() || layers_.size() == 1 || !layers_[rank].order.empty())
        return std::nullopt;
    AddLayer back{edit.id, layers_[rank].layer.look, rank};
    layers_.erase(layers_.begin() + std::ptrdiff_t(rank));
    return back;
}

std::optional<ItemEdit> TownItems::changeLayer(QImage& town, const ChangeLayer& edit, std::vector<QRect>& changed)
{
    const std::size_t rank = rankOf(edit.id);
    if (rank == layers_.size() || edit.look.opacity < 0 || edit.look.opacity > kFullOpacity)
        return std::nullopt;
    LayerLook& look = layers_[rank].layer.look;
    ChangeLayer back{edit.id, look};
    const bool shows = look.visible != edit.look.visible || look.opacity != edit.look.opacity;
    look = edit.look;
    // Only what the layer's items cover is drawn again, and only when how they show changed.
    if (shows) {
        const std::vector<QRect> areas = layerAreas(layers_[rank]);
        redrawAll(town, areas);
        changed.insert(changed.end(), areas.begin(), areas.end());
    }
    return back;
}

std::optional<ItemEdit> TownItems::moveLayer(QImage& town, const MoveLayer& edit, std::vector<QRect>& changed)
{
    const std::size_t rank = rankOf(edit.id);
    if (rank == layers_.size() || edit.position >= layers_.size())
        return std::nullopt;
    MoveLayer back{edit.id, rank};
    LayerEntry moved = std::move(layers_[rank]);
    layers_.erase(layers_.begin() + std::ptrdiff_t(rank));
    layers_.insert(layers_.begin() + std::ptrdiff_t(edit.position), std::move(moved));
    const std::vector<QRect> areas = layerAreas(layers_[edit.position]);
    redrawAll(town, areas);
    changed.insert(changed.end(), areas.begin(), areas.end());
    return back;
}

} // namespace burgolan
