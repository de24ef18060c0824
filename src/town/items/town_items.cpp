#include "town/items/town_items.h"

#include "town/items/square_sheets.h"

#include "town/changed_rects.h"

#include <QPainter>

#include <algorithm>
#include <cstring>
#include <optional>
#include <type_traits>
#include <unordered_set>

namespace burgolan {

// 1 for a label that follows a path.
int follows(const TownItem& item)
{
    const auto* label = std::get_if<LabelItem>(&item);
    return label && label->follows != 0 ? 1 : 0;
}

int drawBandRows(int width)
{
    return std::max(1, (1 << 24) / std::max(1, width));
}

int drawBands(int width, int height)
{
    const int band = drawBandRows(width);
    return (std::max(0, height) + band - 1) / band;
}

void TownItems::reset(QSize town, std::optional<QRgb> colour)
{
    town_ = town;
    base_.reset(town, colour);
    index_.reset(town);
    items_.clear();
    followers_ = 0;
    layers_.clear();
    layers_.push_back({TownLayer{kFirstLayer, LayerLook{firstLayerName()}}, {}});
    nextId_ = 1;
    front_ = kFirstPlace;
    back_ = kFirstPlace;
    nextLayer_ = kFirstLayer + 1;
}

std::vector<QRect> TownItems::inside(const std::vector<QRect>& areas) const
{
    std::vector<QRect> clipped;
    clipped.reserve(areas.size());
    for (const QRect& area : areas) {
        const QRect part = area & QRect(QPoint(0, 0), town_);
        if (!part.isEmpty())
            clipped.push_back(part);
    }
    return clipped;
}

bool TownItems::keepBase(const QImage& town, const std::vector<QRect>& areas)
{
    for (const QRect& area : areas)
        if (!base_.keep(town, area))
            return false;
    return true;
}

bool TownItems::draw(QImage& town, const TownItem& item, const std::vector<QRect>& areas, const Progress& progress,
                     const std::function<bool()>& keepGoing) const
{
    QRect bounds;
    for (const QRect& area : areas)
        bounds |= area;
    if (bounds.isEmpty())
        return true;
    QPainter painter(&town);
    if (!std::holds_alternative<GridItem>(item)) {
        painter.setClipRect(bounds);
        drawItem(painter, item, bounds);
        if (progress)
            progress(1, 1);
        return true;
    }
    // A grid spans the town: it is drawn a band of rows at a time, so that its layer stays small.
    const QRect town_(QPoint(0, 0), town.size());
    const int band = drawBandRows(town.width());
    const int bands = drawBands(town.width(), town.height());
    QImage scratch;
    for (int k = 0; k < bands; ++k) {
        const QRect rows = QRect(0, k * band, town.width(), band) & town_;
        painter.setClipRect(rows);
        drawItem(painter, item, rows, &scratch);
        if (progress)
            progress(k + 1, bands);
        if (keepGoing && !keepGoing())
            return false;
    }
    return true;
}

// Strokes shorter than this are simply looked through dab by dab.
constexpr std::size_t kRunsFrom = 4 * kStrokeRun;

TownItems::Entry TownItems::entry(ItemId id, TownItem item, std::vector<QRect> areas, ItemPlace place,
                                  LayerId layer) const
{
    Entry made{id, std::move(item), std::move(areas), place, layer, {}, {}};
    if (std::holds_alternative<LabelItem>(made.item))
        made.box = itemFrame(made.item) & QRect(QPoint(0, 0), town_);
    if (const auto* stroke = std::get_if<StrokeItem>(&made.item); stroke && stroke->dabs.size() >= kRunsFrom)
        strokeRuns(*stroke, made.runs);
    return made;
}

void TownItems::place(ItemId id, ItemPlace place, LayerId layer, TownItem item, std::vector<QRect> areas)
{
    const auto placed = items_.emplace(id, entry(id, std::move(item), std::move(areas), place, layer)).first;
    followers_ += follows(placed->second.item);
    orderOf(layer).insert(place, id);
    index(placed->second);
}

void TownItems::index(const Entry& entry)
{
    index_.insert(entry.place, entry, entry.areas);
    if (!entry.box.isEmpty())
        index_.insert(entry.place, entry, {entry.box});
}

void TownItems::unindex(const Entry& entry)
{
    index_.erase(entry.place, entry.areas);
    if (!entry.box.isEmpty())
        index_.erase(entry.place, {entry.box});
}

ItemPlace TownItems::takePlace(const OrderPlace& where)
{
    switch (where.kind) {
    case OrderPlace::Kind::Top: return front_++;
    case OrderPlace::Kind::Bottom: return --back_;
    case OrderPlace::Kind::At: break;
    }
    // A place from before is put back: the counters stay past it.
    front_ = std::max(front_, where.at + 1);
    back_ = std::min(back_, where.at);
    return where.at;
}

ItemId TownItems::add(QImage& town, TownItem item, std::vector<QRect>& changed, const Progress& progress)
{
    AddItem edit{0, std::move(item), OrderPlace::top()};
    const std::optional<ItemEdit> undo = add(town, edit, changed, progress);
    return undo ? editedItem(*undo) : 0;
}

bool TownItems::addAll(QImage& town, std::vector<TownItem> items, const CarryOn& carryOn)
{
    std::vector<Placed> placed;
    placed.reserve(items.size());
    for (TownItem& item : items)
        placed.push_back({nextId_++, front_++, std::move(item), topLayer()});
    return addNumbered(town, std::move(placed), carryOn);
}

bool TownItems::addAll(QImage& town, std::vector<TownLayer> layers, std::vector<Listed> items, const CarryOn& carryOn)
{
    if (!items_.empty())
        return false;
    // Everything is looked at before anything changes.
    std::unordered_set<LayerId> named;
    for (const TownLayer& layer : layers)
        named.insert(layer.id);
    std::unordered_set<ItemId> seen;
    seen.reserve(items.size());
    for (const Listed& listed : items)
        if (listed.id == 0 || !seen.insert(listed.id).second || !named.count(listed.layer))
            return false;
    if (!setLayers(std::move(layers)))
        return false;
    // Drawn layer by layer, whatever order a file lists them in.
    std::stable_sort(items.begin(), items.end(),
                     [this](const Listed& a, const Listed& b) { return rankOf(a.layer) < rankOf(b.layer); });
    std::vector<Placed> placed;
    placed.reserve(items.size());
    for (Listed& listed : items) {
        nextId_ = std::max(nextId_, listed.id + 1);
        placed.push_back({listed.id, front_++, std::move(listed.item), listed.layer});
    }
    return addNumbered(town, std::move(placed), carryOn);
}

bool TownItems::restore(QImage& town, std::vector<TownLayer> layers, std::vector<Placed> items, Counters counters)
{
    if (!items_.empty())
        return false;
    for (const TownLayer& layer : layers)
        if (layer.id == 0 || layer.id >= counters.nextLayer)
            return false;
    if (!setLayers(std::move(layers)))
        return false;
    std::unordered_set<ItemId> seen;
    seen.reserve(items.size());
    // Listed in drawing order: layer by layer, and by place within a layer.
    std::size_t rank = 0;
    ItemPlace last = 0;
    for (const Placed& item : items) {
        const std::size_t itemRank = rankOf(item.layer);
        if (item.id == 0 || item.id >= counters.nextId || !seen.insert(item.id).second || item.place < counters.back
            || item.place >= counters.front || itemRank == layers_.size() || itemRank < rank
            || (itemRank == rank && item.place <= last && &item != &items.front()))
            return false;
        rank = itemRank;
        last = item.place;
    }
    nextId_ = counters.nextId;
    front_ = counters.front;
    back_ = counters.back;
    nextLayer_ = counters.nextLayer;
    return addNumbered(town, std::move(items));
}

bool TownItems::addNumbered(QImage& town, std::vector<Placed> items, const CarryOn& carryOn)
{
    items_.reserve(items_.size() + items.size());
    if (!allPlain())
        return placeThenRedraw(town, std::move(items), carryOn);
    // A painter is made once for them all: making one costs more than drawing a small building.
    // Each item is drawn between save() and restore(), as if by a painter of its own.
    std::optional<QPainter> painter;
    std::size_t drawn = 0;
    for (Placed& placed : items) {
        TownItem& item = placed.item;
        std::vector<QRect> areas = inside(itemAreas(item));
        if (!keepBase(town, areas))
            return false;
        if (std::holds_alternative<GridItem>(item)) {
            painter.reset();
            // The largest grid takes seconds: a stop is heard between its bands.
            if (!draw(town, item, areas, {}, [&] { return !carryOn || carryOn(drawn); }))
                return false;
        } else {
            QRect bounds;
            for (const QRect& area : areas)
                bounds |= area;
            if (!bounds.isEmpty()) {
                if (!painter)
                    painter.emplace(&town);
                // A picture is drawn only where it lies inside `bounds`; a stroke sets its pen
                // and brush.
                const bool keeps = drawingKeepsPainter(item);
                if (!keeps) {
                    painter->save();
                    painter->setClipRect(bounds);
                }
                drawItem(*painter, item, bounds);
                if (!keeps)
                    painter->restore();
            }
        }
        place(placed.id, placed.place, placed.layer, std::move(item), std::move(areas));
        if (carryOn && !carryOn(++drawn))
            return false;
    }
    return true;
}

bool TownItems::addDabs(QImage& town, ItemId id, const std::vector<QPointF>& dabs, std::vector<QRect>& changed)
{
    const auto found = items_.find(id);
    if (found == items_.end() || id != topmostOf(found->second.layer))
        return false;
    auto* stroke = std::get_if<StrokeItem>(&found->second.item);
    if (!stroke)
        return false;
    const StrokeItem more{stroke->rim, stroke->fill, stroke->radius, dabs};
    const std::vector<QRect> areas = inside(itemAreas(more));
    if (!keepBase(town, areas))
        return false;
    // On the top layer, shown as it is, nothing lies over the new dabs: they are simply drawn.
    const bool onTop = found->second.layer == topLayer() && layers_.back().layer.look.plain();
    if (onTop)
        draw(town, more, areas, {});
    index_.insert(found->second.place, found->second, areas);
    const std::size_t before = stroke->dabs.size();
    stroke->dabs.insert(stroke->dabs.end(), dabs.begin(), dabs.end());
    if (stroke->dabs.size() >= kRunsFrom)
        strokeRuns(*stroke, found->second.runs, before / kStrokeRun); // the last, partial run again
    auto& kept = found->second.areas;
    kept.insert(kept.end(), areas.begin(), areas.end());
    kept = mergeNeighbours(kept);
    if (!onTop)
        redrawAll(town, areas);
    changed.insert(changed.end(), areas.begin(), areas.end());
    return true;
}

std::optional<ItemEdit> TownItems::apply(QImage& town, ItemEdit& edit, std::vector<QRect>& changed,
                                         const Progress& progress)
{
    // One case a kind of edit, and no other: an edit left out does not compile.
    return std::visit(
        [&](auto& made) -> std::optional<ItemEdit> {
            using Edit = std::decay_t<decltype(made)>;
            if constexpr (std::is_same_v<Edit, AddItem>)
                return add(town, made, changed, progress);
            else if constexpr (std::is_same_v<Edit, RemoveItem>)
                return remove(town, made, changed);
            else if constexpr (std::is_same_v<Edit, MoveItem>)
                return move(town, made, changed);
            else if constexpr (std::is_same_v<Edit, ReplaceItem>)
                return replace(town, made, changed);
            else if constexpr (std::is_same_v<Edit, ReorderItem>)
                return reorder(town, made, changed);
            else if constexpr (std::is_same_v<Edit, MoveToLayer>)
                return moveToLayer(town, made, changed);
            else if constexpr (std::is_same_v<Edit, AddLayer>)
                return addLayer(made);
            else if constexpr (std::is_same_v<Edit, RemoveLayer>)
                return removeLayer(made);
            else if constexpr (std::is_same_v<Edit, ChangeLayer>)
                return changeLayer(town, made, changed);
            else if constexpr (std::is_same_v<Edit, MoveLayer>)
                return moveLayer(town, made, changed);
            else
                static_assert(sizeof(Edit) == 0, "an edit TownItems does not make");
        },
        edit);
}

std::optional<ItemEdit> TownItems::remove(QImage& town, const RemoveItem& edit, std::vector<QRect>& changed)
{
    if (!items_.count(edit.id))
        return std::nullopt;
    Entry taken = take(town, edit.id, changed);
    return AddItem{edit.id, std::move(taken.item), OrderPlace::exactly(taken.place), taken.layer};
}

std::optional<ItemEdit> TownItems::add(QImage& town, AddItem& edit, std::vector<QRect>& changed,
                                       const Progress& progress)
{
    const ItemId id = edit.id == 0 ? nextId_ : edit.id;
    const LayerId layer = edit.layer == 0 ? topLayer() : edit.layer;
    if (items_.count(id) || rankOf(layer) == layers_.size()
        || (edit.place.kind == OrderPlace::Kind::At && placeTaken(edit.place.at)))
        return std::nullopt;
    std::vector<QRect> areas = inside(itemAreas(edit.item));
    if (!keepBase(town, areas))
        return std::nullopt;
    nextId_ = std::max(nextId_, id + 1);
    const ItemPlace at = takePlace(edit.place);
    if (edit.place.kind == OrderPlace::Kind::Top && layer == topLayer() && layers_.back().layer.look.plain()) {
        // Over everything: only the item itself is drawn.
        draw(town, edit.item, areas, progress);
        changed.insert(changed.end(), areas.begin(), areas.end());
        place(id, at, layer, std::move(edit.item), std::move(areas));
    } else {
        putAt(town, id, at, layer, std::move(edit.item), changed);
    }
    return RemoveItem{id};
}

TownItems::Entry TownItems::take(QImage& town, ItemId id, std::vector<QRect>& changed)
{
    const auto found = items_.find(id);
    Entry taken = std::move(found->second);
    followers_ -= follows(taken.item);
    items_.erase(found);
    orderOf(taken.layer).erase(taken.place);
    unindex(taken);
    redrawAll(town, taken.areas);
    changed.insert(changed.end(), taken.areas.begin(), taken.areas.end());
    return taken;
}

void TownItems::putAt(QImage& town, ItemId id, ItemPlace at, LayerId layer, TownItem item,
                      std::vector<QRect>& changed)
{
    std::vector<QRect> areas = inside(itemAreas(item));
    place(id, at, layer, std::move(item), areas);
    // Items above it may cover it: its areas are drawn again whole, in order.
    redrawAll(town, areas);
    changed.insert(changed.end(), areas.begin(), areas.end());
}

std::optional<ItemEdit> TownItems::move(QImage& town, MoveItem& edit, std::vector<QRect>& changed)
{
    const auto found = items_.find(edit.id);
    if (found == items_.end() || std::holds_alternative<GridItem>(found->second.item))
        return std::nullopt;
    QPoint sum;
    bool still = true;
    TownItem moved = found->second.item;
    for (const QPoint& delta : edit.moves) {
        if (delta.isNull())
            continue;
        moved = movedItem(moved, delta);
        sum += delta;
        still = false;
    }
    if (still)
        return MoveItem{edit.id, {QPoint()}};
    // Without memory for the base where it would land, the item stays where it is.
    if (!keepBase(town, inside(itemAreas(moved))))
        return std::nullopt;
    const ItemPlace at = found->second.place;
    const LayerId layer = found->second.layer;
    take(town, edit.id, changed);
    putAt(town, edit.id, at, layer, std::move(moved), changed);
    return MoveItem{edit.id, {-sum}};
}

namespace {

// Where an item changed into `after` draws differently, when that is less than all of both.
std::optional<std::vector<QRect>> changedParts(const TownItem& before, const TownItem& after)
{
    if (const auto* path = std::get_if<PathItem>(&before); path && std::holds_alternative<PathItem>(after))
        return pathChangedAreas(*path, std::get<PathItem>(after));
    const auto* stroke = std::get_if<StrokeItem>(&before);
    const auto* changed = std::get_if<StrokeItem>(&after);
    // A stroke with paint erased is drawn through a sheet of its own (erased_paint.h): the rest
    // of it stays as it was only between two erased versions.
    if (stroke && changed && stroke->dabs == changed->dabs && stroke->radius == changed->radius
        && stroke->rim == changed->rim && stroke->fill == changed->fill && !stroke->erased.empty()
        && !changed->erased.empty())
        return mergeNeighbours(erasedChange(stroke->erased, changed->erased));
    return std::nullopt;
}

} // namespace

std::optional<ItemEdit> TownItems::replace(QImage& town, ReplaceItem& edit, std::vector<QRect>& changed)
{
    const auto found = items_.find(edit.id);
    if (found == items_.end() || !keepBase(town, inside(itemAreas(edit.item))))
        return std::nullopt;
    if (std::optional<std::vector<QRect>> local = changedParts(found->second.item, edit.item)) {
        // A path with a point moved is drawn again only where the spans that point shapes were
        // and are (elsewhere it draws the same pixels from the same spans), a stroke or path with
        // more paint erased only where the eraser went.
        const std::vector<QRect> redrawn = inside(*local);
        std::vector<QRect> areas = inside(itemAreas(edit.item));
        Entry old = std::move(found->second);
        followers_ -= follows(old.item);
        items_.erase(found);
        orderOf(old.layer).erase(old.place);
        unindex(old);
        place(edit.id, old.place, old.layer, std::move(edit.item), std::move(areas));
        redrawAll(town, redrawn);
        changed.insert(changed.end(), redrawn.begin(), redrawn.end());
        return ReplaceItem{edit.id, std::move(old.item)};
    }
    Entry old = take(town, edit.id, changed);
    putAt(town, edit.id, old.place, old.layer, std::move(edit.item), changed);
    return ReplaceItem{edit.id, std::move(old.item)};
}

std::optional<ItemEdit> TownItems::reorder(QImage& town, const ReorderItem& edit, std::vector<QRect>& changed)
{
    const auto found = items_.find(edit.id);
    if (found == items_.end())
        return std::nullopt;
    Entry& entry = found->second;
    if (edit.place.kind == OrderPlace::Kind::At && placeTaken(edit.place.at))
        return std::nullopt;
    // Only the order changes: the item's areas are drawn again once, at its new place.
    const ItemPlace old = entry.place;
    unindex(entry);
    orderOf(entry.layer).erase(old);
    entry.place = takePlace(edit.place);
    orderOf(entry.layer).insert(entry.place, edit.id);
    index(entry);
    // On top of the top layer, an item that colours only opaque pixels covers what it covers and
    // leaves the rest: drawing it over the town is drawing its areas again.
    if (edit.place.kind == OrderPlace::Kind::Top && entry.layer == topLayer() && layers_.back().layer.look.plain()
        && drawsOnlyOpaque(entry.item))
        draw(town, entry.item, entry.areas, {});
    else
        redrawAll(town, entry.areas);
    changed.insert(changed.end(), entry.areas.begin(), entry.areas.end());
    return ReorderItem{edit.id, OrderPlace::exactly(old)};
}

std::optional<ItemPlace> TownItems::placeOf(ItemId id) const
{
    const auto found = items_.find(id);
    return found == items_.end() ? std::nullopt : std::optional<ItemPlace>(found->second.place);
}

std::vector<ItemId> TownItems::ids() const
{
    std::vector<ItemId> ids;
    ids.reserve(items_.size());
    for (const LayerEntry& layer : layers_)
        layer.order.forEach([&](ItemPlace, ItemId id) { ids.push_back(id); });
    return ids;
}

ItemId TownItems::itemAt(QPoint at) const
{
    // A label is indexed by its lettering box too, which may reach past its sheet when the sheet
    // was cut at the town's edge.
    const std::vector<ItemIndex::Slot>* listed = index_.at(at);
    if (!listed)
        return 0;
    if (layers_.size() == 1) {
        if (!pickable(layers_.front().layer.look))
            return 0;
        for (auto it = listed->rbegin(); it != listed->rend(); ++it)
            if (it->reach.contains(at) && itemContains(it->item->item, at))
                return it->item->id;
        return 0;
    }
    // The topmost of those under the pointer on a layer that shows and is not locked.
    const PlacedItem* best = nullptr;
    std::size_t bestRank = 0;
    for (auto it = listed->rbegin(); it != listed->rend(); ++it) {
        const std::size_t rank = rankOf(it->item->layer);
        if ((best && rank <= bestRank) || !pickable(layers_[rank].layer.look) || !it->reach.contains(at)
            || !itemContains(it->item->item, at))
            continue;
        best = it->item;
        bestRank = rank;
    }
    return best ? best->id : 0;
}

std::vector<ItemId> TownItems::itemsInside(const QRect& area) const
{
    std::vector<ItemId> inside;
    for (const PlacedItem* placed : drawnNear(area)) {
        if (!pickable(layers_[rankOf(placed->layer)].layer.look))
            continue;
        const QRect frame = itemFrame(placed->item);
        if (!frame.isEmpty() && area.contains(frame))
            inside.push_back(placed->id);
    }
    return inside;
}

std::vector<ItemId> TownItems::itemsOfLayerNear(LayerId layer, const QRect& area) const
{
    std::vector<ItemId> near;
    for (const PlacedItem* placed : drawnNear(area))
        if (placed->layer == layer)
            near.push_back(placed->id);
    return near;
}

QRect TownItems::boundsOf(ItemId id) const
{
    const auto found = items_.find(id);
    return found == items_.end() ? QRect() : itemFrame(found->second.item);
}

void TownItems::redrawAll(QImage& town, const std::vector<QRect>& areas) const
{
    // A grid's lines are many thousands of thin areas: they are drawn again a square of the town
    // at a time (what each square holds of them), never one by one.
    constexpr std::size_t kOneByOne = 64;
    constexpr int kRedrawBucket = 512;
    QImage scratch; // one layer's memory for every area
    if (areas.size() <= kOneByOne) {
        for (const QRect& area : areas)
            redraw(town, area, &scratch);
        return;
    }
    std::map<std::pair<int, int>, QRect> cells;
    for (const QRect& area : areas) {
        for (int row = area.top() / kRedrawBucket; row <= area.bottom() / kRedrawBucket; ++row) {
            for (int column = area.left() / kRedrawBucket; column <= area.right() / kRedrawBucket; ++column) {
                const QRect cell(column * kRedrawBucket, row * kRedrawBucket, kRedrawBucket, kRedrawBucket);
                cells[{row, column}] |= area & cell;
            }
        }
    }
    for (const auto& [cell, part] : cells)
        redraw(town, part, &scratch);
}

void TownItems::redraw(QImage& town, const QRect& area) const
{
    redraw(town, area, nullptr);
}

void TownItems::redraw(QImage& town, const QRect& area, QImage* scratch) const
{
    const QRect part = area & QRect(QPoint(0, 0), town_);
    if (part.isEmpty())
        return;
    base_.restore(town, part);
    QPainter painter(&town);
    painter.setClipRect(part);
    drawLayers(painter, part, scratch, {});
}

void TownItems::drawPart(const QImage& town, QImage& picture, QPoint origin, const QRect& area,
                         const LayerFilter& takes) const
{
    const QRect part = area & QRect(QPoint(0, 0), town_) & town.rect() & picture.rect().translated(origin);
    if (part.isEmpty())
        return;
    // The town's own pixels first: the base keeps only the tiles that items drew over.
    for (int y = part.top(); y <= part.bottom(); ++y)
        std::memcpy(picture.scanLine(y - origin.y()) + std::size_t(part.left() - origin.x()) * 4,
                    town.constScanLine(y) + std::size_t(part.left()) * 4, std::size_t(part.width()) * 4);
    base_.restore(picture, part, origin);
    QPainter painter(&picture);
    painter.translate(-origin);
    painter.setClipRect(part);
    QImage scratch;
    drawLayers(painter, part, &scratch, takes);
}

void TownItems::drawLayers(QPainter& painter, const QRect& part, QImage* scratch, const LayerFilter& takes) const
{
    const std::vector<const PlacedItem*> near = drawnNear(part);
    // Layer by layer: a hidden one is passed over, a see-through one drawn on a sheet of its own
    // and laid over at its opacity.
    for (std::size_t k = 0; k < near.size();) {
        std::size_t end = k + 1;
        while (end < near.size() && near[end]->layer == near[k]->layer)
            ++end;
        const LayerLook& look = layers_[rankOf(near[k]->layer)].layer.look;
        if (takes && !takes(look)) {
            k = end;
            continue;
        }
        if (look.plain()) {
            drawItems(painter, near, k, end, part, scratch);
        } else if (look.visible && look.opacity > 0) {
            drawOnSquareSheets(painter, part, look.opacity / double(kFullOpacity),
                               [&](QPainter& sheet, const QRect& square) { drawItems(sheet, near, k, end, square, scratch); });
        }
        k = end;
    }
}

void TownItems::drawItems(QPainter& painter, const std::vector<const PlacedItem*>& items, std::size_t from,
                          std::size_t to, const QRect& part, QImage* scratch) const
{
    for (std::size_t k = from; k < to; ++k) {
        const Entry& entry = *items[k];
        // An item of many areas (a grid) is simply drawn: where it has nothing, it draws nothing.
        const bool reaches = entry.areas.size() > 64
                             || std::any_of(entry.areas.begin(), entry.areas.end(),
                                            [&](const QRect& a) { return a.intersects(part); });
        if (!reaches)
            continue;
        if (drawingKeepsPainter(entry.item)) {
            drawItem(painter, entry.item, part, scratch);
            continue;
        }
        painter.save();
        if (!entry.runs.empty() && std::get<StrokeItem>(entry.item).erased.empty())
            drawStrokeRuns(painter, std::get<StrokeItem>(entry.item), entry.runs, part);
        else
            drawItem(painter, entry.item, part, scratch);
        painter.restore();
    }
}

void TownItems::drawAll(QImage& picture) const
{
    const std::vector<QRect> town{QRect(QPoint(0, 0), town_)};
    for (const LayerEntry& layer : layers_) {
        const LayerLook& look = layer.layer.look;
        if (look.plain()) {
            layer.order.forEach([&](ItemPlace, ItemId id) { draw(picture, items_.at(id).item, town, {}); });
        } else if (look.visible) {
            QImage sheet(town_, QImage::Format_ARGB32_Premultiplied);
            sheet.fill(Qt::transparent);
            layer.order.forEach([&](ItemPlace, ItemId id) { draw(sheet, items_.at(id).item, town, {}); });
            QPainter painter(&picture);
            painter.setOpacity(look.opacity / double(kFullOpacity));
            painter.drawImage(0, 0, sheet);
        }
    }
}

std::vector<const TownItem*> TownItems::ordered() const
{
    std::vector<const TownItem*> items;
    items.reserve(items_.size());
    for (const LayerEntry& layer : layers_)
        layer.order.forEach([&](ItemPlace, ItemId id) { items.push_back(&items_.at(id).item); });
    return items;
}

const TownItem* TownItems::find(ItemId id) const
{
    const auto found = items_.find(id);
    return found == items_.end() ? nullptr : &found->second.item;
}

} // namespace burgolan
