#include "town/items/town_items.h"

#include "town/changed_rects.h"

#include <QPainter>

#include <algorithm>
#include <optional>

namespace burgolan {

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
    index_.clear();
    items_.clear();
    order_.clear();
    next_ = kFirstId;
    lowest_ = kFirstId;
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

TownItems::Entry TownItems::entry(TownItem item, std::vector<QRect> areas) const
{
    Entry made{std::move(item), std::move(areas), {}, {}};
    if (std::holds_alternative<LabelItem>(made.item))
        made.box = itemFrame(made.item) & QRect(QPoint(0, 0), town_);
    if (const auto* stroke = std::get_if<StrokeItem>(&made.item); stroke && stroke->dabs.size() >= kRunsFrom)
        strokeRuns(*stroke, made.runs);
    return made;
}

void TownItems::place(ItemId id, TownItem item, std::vector<QRect> areas)
{
    const auto placed = items_.emplace(id, entry(std::move(item), std::move(areas))).first;
    order_.insert(id);
    index(id, placed->second);
}

void TownItems::index(ItemId id, const Entry& entry)
{
    index_.insert(id, entry.areas);
    if (!entry.box.isEmpty())
        index_.insert(id, {entry.box});
}

void TownItems::unindex(ItemId id, const Entry& entry)
{
    index_.erase(id, entry.areas);
    if (!entry.box.isEmpty())
        index_.erase(id, {entry.box});
}

ItemId TownItems::add(QImage& town, TownItem item, std::vector<QRect>& changed, const Progress& progress)
{
    std::vector<QRect> areas = inside(itemAreas(item));
    if (!keepBase(town, areas))
        return 0;
    draw(town, item, areas, progress);
    const ItemId id = next_++;
    changed.insert(changed.end(), areas.begin(), areas.end());
    place(id, std::move(item), std::move(areas));
    return id;
}

bool TownItems::addAll(QImage& town, std::vector<TownItem> items, const CarryOn& carryOn)
{
    std::vector<std::pair<ItemId, TownItem>> numbered;
    numbered.reserve(items.size());
    for (TownItem& item : items)
        numbered.emplace_back(next_++, std::move(item));
    return addNumbered(town, std::move(numbered), carryOn);
}

bool TownItems::restore(QImage& town, std::vector<std::pair<ItemId, TownItem>> items, ItemId next, ItemId lowest)
{
    for (std::size_t k = 0; k < items.size(); ++k)
        if (items[k].first < lowest || items[k].first >= next || (k > 0 && items[k].first <= items[k - 1].first)
            || items_.count(items[k].first) || (!order_.empty() && items[k].first <= *order_.rbegin()))
            return false;
    next_ = std::max(next_, next);
    lowest_ = std::min(lowest_, lowest);
    return addNumbered(town, std::move(items));
}

bool TownItems::addNumbered(QImage& town, std::vector<std::pair<ItemId, TownItem>> items, const CarryOn& carryOn)
{
    items_.reserve(items_.size() + items.size());
    // A painter is made once for them all: making one costs more than drawing a small building.
    // Each item is drawn between save() and restore(), as if by a painter of its own.
    std::optional<QPainter> painter;
    std::size_t drawn = 0;
    for (auto& [id, item] : items) {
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
                // A picture (a building, a label's sheet) is drawn only where it lies inside
                // `bounds` and changes nothing in the painter; a stroke sets its pen and brush.
                const bool picture = !std::holds_alternative<StrokeItem>(item);
                if (!picture) {
                    painter->save();
                    painter->setClipRect(bounds);
                }
                drawItem(*painter, item, bounds);
                if (!picture)
                    painter->restore();
            }
        }
        place(id, std::move(item), std::move(areas));
        if (carryOn && !carryOn(++drawn))
            return false;
    }
    return true;
}

bool TownItems::addDabs(QImage& town, ItemId id, const std::vector<QPointF>& dabs, std::vector<QRect>& changed)
{
    const auto found = items_.find(id);
    if (found == items_.end() || id != topmost())
        return false;
    auto* stroke = std::get_if<StrokeItem>(&found->second.item);
    if (!stroke)
        return false;
    const StrokeItem more{stroke->rim, stroke->fill, stroke->radius, dabs};
    const std::vector<QRect> areas = inside(itemAreas(more));
    if (!keepBase(town, areas))
        return false;
    draw(town, more, areas, {});
    index_.insert(id, areas);
    const std::size_t before = stroke->dabs.size();
    stroke->dabs.insert(stroke->dabs.end(), dabs.begin(), dabs.end());
    if (stroke->dabs.size() >= kRunsFrom)
        strokeRuns(*stroke, found->second.runs, before / kStrokeRun); // the last, partial run again
    auto& kept = found->second.areas;
    kept.insert(kept.end(), areas.begin(), areas.end());
    kept = mergeNeighbours(kept);
    changed.insert(changed.end(), areas.begin(), areas.end());
    return true;
}

TownItem TownItems::take(QImage& town, ItemId id, std::vector<QRect>& changed)
{
    const auto found = items_.find(id);
    if (found == items_.end())
        return {};
    Entry taken = std::move(found->second);
    items_.erase(found);
    order_.erase(id);
    unindex(id, taken);
    redrawAll(town, taken.areas);
    changed.insert(changed.end(), taken.areas.begin(), taken.areas.end());
    return std::move(taken.item);
}

void TownItems::putBack(QImage& town, ItemId id, TownItem item, std::vector<QRect>& changed)
{
    std::vector<QRect> areas = inside(itemAreas(item));
    place(id, std::move(item), areas);
    next_ = std::max(next_, id + 1);
    lowest_ = std::min(lowest_, id);
    // Items above it may cover it: its areas are drawn again whole, in order.
    redrawAll(town, areas);
    changed.insert(changed.end(), areas.begin(), areas.end());
}

void TownItems::move(QImage& town, ItemId id, QPoint delta, std::vector<QRect>& changed)
{
    const auto found = items_.find(id);
    if (found == items_.end() || std::holds_alternative<GridItem>(found->second.item) || delta.isNull())
        return;
    TownItem moved = movedItem(found->second.item, delta);
    TownItem old = take(town, id, changed);
    // Without memory for the base where it would land, the item goes back where it was.
    const bool kept = keepBase(town, inside(itemAreas(moved)));
    putBack(town, id, kept ? std::move(moved) : std::move(old), changed);
}

std::optional<TownItem> TownItems::replace(QImage& town, ItemId id, TownItem item, std::vector<QRect>& changed)
{
    if (items_.find(id) == items_.end() || !keepBase(town, inside(itemAreas(item))))
        return std::nullopt;
    TownItem old = take(town, id, changed);
    putBack(town, id, std::move(item), changed);
    return old;
}

void TownItems::renumber(QImage& town, ItemId id, ItemId to, std::vector<QRect>& changed)
{
    if (id == to || items_.find(id) == items_.end() || items_.find(to) != items_.end())
        return;
    TownItem item = take(town, id, changed);
    putBack(town, to, std::move(item), changed);
}

std::vector<ItemId> TownItems::ids() const
{
    return std::vector<ItemId>(order_.begin(), order_.end());
}

ItemId TownItems::itemAt(QPoint at) const
{
    // A label is indexed by its lettering box too, which may reach past its sheet when the sheet
    // was cut at the town's edge.
    const std::vector<ItemIndex::Slot>* listed = index_.at(at);
    if (!listed)
        return 0;
    for (auto it = listed->rbegin(); it != listed->rend(); ++it)
        if (it->reach.contains(at) && itemContains(items_.at(it->id).item, at))
            return it->id;
    return 0;
}

std::vector<ItemId> TownItems::itemsInside(const QRect& area) const
{
    std::vector<ItemId> inside;
    for (const ItemId id : index_.near(area)) {
        const TownItem& item = items_.at(id).item;
        const QRect frame = itemFrame(item);
        if (!frame.isEmpty() && area.contains(frame))
            inside.push_back(id);
    }
    return inside;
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
    for (const ItemId id : index_.near(part)) {
        const Entry& entry = items_.at(id);
        // An item of many areas (a grid) is simply drawn: where it has nothing, it draws nothing.
        const bool reaches = entry.areas.size() > 64
                             || std::any_of(entry.areas.begin(), entry.areas.end(),
                                            [&](const QRect& a) { return a.intersects(part); });
        if (!reaches)
            continue;
        painter.save();
        painter.setClipRect(part);
        if (!entry.runs.empty())
            drawStrokeRuns(painter, std::get<StrokeItem>(entry.item), entry.runs, part);
        else
            drawItem(painter, entry.item, part, scratch);
        painter.restore();
    }
}

void TownItems::drawAll(QImage& picture) const
{
    const std::vector<QRect> town{QRect(QPoint(0, 0), town_)};
    for (const ItemId id : order_)
        draw(picture, items_.at(id).item, town, {});
}

std::vector<const TownItem*> TownItems::ordered() const
{
    std::vector<const TownItem*> items;
    items.reserve(items_.size());
    for (const ItemId id : order_)
        items.push_back(&items_.at(id).item);
    return items;
}

const TownItem* TownItems::find(ItemId id) const
{
    const auto found = items_.find(id);
    return found == items_.end() ? nullptr : &found->second.item;
}

} // namespace burgolan
