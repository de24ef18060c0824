#include "town/town_document.h"

#include "town/changed_rects.h"
#include "town/history_budget.h"
#include "town/items/following_labels.h"

#include <algorithm>
#include <unordered_map>

namespace burgolan {

struct TownDocument::OpenStep {
    QString name;
    std::shared_ptr<EditRecord> record = std::make_shared<EditRecord>();
    std::vector<ItemEdit> made; // as they were made; record->edits take them back, one for one
    bool touched = false;       // the step changed the town: it counts as changed
    ItemId stroke = 0;          // the stroke the step paints, while it is the topmost item
    std::size_t strokeEdit = 0; // the edit in `made` that added it
    // Items moved by the edits at the end of `made`, and which edit: a drag's moves of an item
    // add up into one edit.
    std::unordered_map<ItemId, std::size_t> moving;
    // Items replaced by the edits since the last of another kind, and which edit.
    std::unordered_map<ItemId, std::size_t> replacing;
};

namespace {

// What a step keeps for each change of the items besides the items themselves: no step is free,
// so that a history of moves and reorders, which hold no pixels, stays within the budget too.
constexpr std::int64_t kChangeBytes = std::int64_t(sizeof(ItemEdit));

// The layer a town opens on: the topmost that shows and is not locked, where drawing goes down;
// the topmost when there is none.
LayerId firstDrawableLayer(const TownItems& items)
{
    const std::vector<TownLayer> layers = items.layers();
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer)
        if (layer->look.visible && !layer->look.locked)
            return layer->id;
    return items.topLayer();
}

const TownEdit& editAt(const QUndoStack& history, int index)
{
    return static_cast<const TownEdit&>(*history.command(index));
}

} // namespace

TownDocument::TownDocument(QObject* parent)
    : QObject(parent)
    , budget_(defaultHistoryBudget())
{
}

TownDocument::~TownDocument()
{
    // Commands refer back to the document: let them go while it is whole.
    rebuilding_ = true;
    history_.clear();
}

bool TownDocument::isChanged() const
{
    return (open_ && open_->touched) || !history_.isClean();
}

void TownDocument::replaceTown(QImage image, const QString& fileName, std::optional<QRgb> colour)
{
    const bool wasChanged = isChanged();
    open_.reset();
    clearHistory(true);
    image_ = std::move(image);
    items_.reset(image_.size(), colour);
    currentLayer_ = firstDrawableLayer(items_);
    setFileName(fileName);
    emit townReplaced();
    settle(wasChanged);
}

void TownDocument::replaceTown(QImage image, TownItems items, const QString& fileName)
{
    const bool wasChanged = isChanged();
    open_.reset();
    clearHistory(true);
    image_ = std::move(image);
    items_ = std::move(items);
    currentLayer_ = firstDrawableLayer(items_);
    setFileName(fileName);
    emit townReplaced();
    settle(wasChanged);
}

void TownDocument::markSaved(const QString& fileName)
{
    const bool wasChanged = isChanged();
    finishStep();
    history_.setClean();
    setFileName(fileName);
    emit saved();
    settle(wasChanged);
}

void TownDocument::beginEdit(const QString& name)
{
    const bool wasChanged = isChanged();
    finishStep();
    open_ = std::make_unique<OpenStep>();
    open_->name = name;
    settle(wasChanged);
}

void TownDocument::renameEdit(const QString& name)
{
    if (open_)
        open_->name = name;
}

void TownDocument::continueEdit(const QString& name)
{
    if (!open_)
        beginEdit(name);
}

void TownDocument::endEdit()
{
    const bool wasChanged = isChanged();
    finishStep();
    settle(wasChanged);
}

void TownDocument::finishStep()
{
    if (!open_)
        return;
    const std::unique_ptr<OpenStep> step = std::move(open_);
    if (!step->touched)
        return;
    // The bytes a step keeps count against the budget: the oldest steps make room, and a step
    // larger than the whole budget is drawn but cannot be kept.
    const std::int64_t need = step->record->bytes;
    if (need > budget_) {
        clearHistory(false);
        emit stepEnded(step->name, step->made, false);
        emit editNotKept(step->name);
        return;
    }
    std::int64_t kept = 0;
    for (int k = 0; k < history_.count(); ++k)
        kept += editAt(history_, k).record()->bytes;
    if (kept + need > budget_) {
        int drop = 0;
        while (drop < history_.count() && kept + need > budget_)
            kept -= editAt(history_, drop++).record()->bytes;
        rebuildHistory(drop);
    }
    history_.push(new TownEdit(*this, step->name, step->record));
    emit stepEnded(step->name, step->made, true);
}

bool TownDocument::openOwnStep(const QString& name)
{
    if (open_)
        return false;
    open_ = std::make_unique<OpenStep>();
    open_->name = name;
    return true;
}

void TownDocument::announce(const std::vector<QRect>& rects)
{
    for (const QRect& rect : mergeNeighbours(rects))
        emit changed(rect);
}

bool TownDocument::apply(ItemEdit edit, const QString& name, const TownItems::Progress& progress)
{
    const bool wasChanged = isChanged();
    const bool ownStep = openOwnStep(name);
    std::vector<QRect> rects;
    const bool made = applyInStep(std::move(edit), rects, progress);
    announce(rects);
    if (ownStep)
        finishStep();
    settle(wasChanged);
    return made;
}

bool TownDocument::apply(std::vector<ItemEdit> edits, const QString& name)
{
    const bool wasChanged = isChanged();
    const bool ownStep = openOwnStep(name);
    std::vector<QRect> rects;
    bool any = false;
    for (ItemEdit& edit : edits)
        any = applyInStep(std::move(edit), rects, {}) || any;
    announce(rects);
    if (ownStep)
        finishStep();
    settle(wasChanged);
    return any;
}

namespace {

// What a step keeps for an edit: the edit that takes it back, and the items and pictures the
// two hold between them (an added item is counted as if held).
std::int64_t keptBytes(const ItemEdit& made, const ItemEdit& undo)
{
    std::int64_t bytes = kChangeBytes;
    if (const auto* added = std::get_if<AddItem>(&made))
        bytes += itemBytes(added->item);
    if (const auto* replaced = std::get_if<ReplaceItem>(&made))
        bytes += itemBytes(replaced->item);
    if (const auto* held = std::get_if<AddItem>(&undo))
        bytes += heldItemBytes(held->item);
    if (const auto* held = std::get_if<ReplaceItem>(&undo))
        bytes += heldItemBytes(held->item);
    if (const auto* moved = std::get_if<MoveItem>(&made))
        bytes += std::int64_t(moved->moves.size() * sizeof(QPoint));
    return bytes;
}

} // namespace

bool TownDocument::applyInStep(ItemEdit edit, std::vector<QRect>& rects, const TownItems::Progress& progress)
{
    // A new edit ends every redo step, once it made something: one that made nothing (a move to
    // the layer the items are on) leaves them to be redone.
    const auto endRedoSteps = [this] {
        if (history_.count() > history_.index())
            rebuildHistory(0);
    };
    OpenStep& step = *open_;
    // A move of an item the step's last edits are moving adds to that edit.
    if (const auto* move = std::get_if<MoveItem>(&edit); move && step.moving.count(move->id)) {
        const std::size_t k = step.moving.at(move->id);
        std::optional<ItemEdit> undo = items_.apply(image_, edit, rects);
        if (!undo)
            return false;
        endRedoSteps();
        auto& moves = std::get<MoveItem>(step.made[k]).moves;
        auto& back = std::get<MoveItem>(step.record->edits[k]).moves;
        moves.insert(moves.end(), move->moves.begin(), move->moves.end());
        back.front() += std::get<MoveItem>(*undo).moves.front();
        step.record->bytes += std::int64_t(move->moves.size() * sizeof(QPoint));
        step.touched = true;
        return true;
    }
    // A drag reshaping items (a path's point, the eraser over strokes) replaces them again and
    // again: the step keeps the version each goes back to and the last one made, not every one
    // between. Replacements of different items may be made in any order, so only an edit of
    // another kind ends this.
    if (const auto* replace = std::get_if<ReplaceItem>(&edit); replace && step.replacing.count(replace->id)) {
        ItemEdit made = edit;
        if (!items_.apply(image_, edit, rects, progress))
            return false;
        endRedoSteps();
        step.made[step.replacing.at(replace->id)] = std::move(made);
        step.touched = true;
        return true;
    }
    // The edit as made is kept with the id the town gave it.
    ItemEdit made = edit;
    std::optional<ItemEdit> undo = items_.apply(image_, edit, rects, progress);
    if (!undo)
        return false;
    endRedoSteps();
    // The edit as made names what the town gave it: an item's id and layer, a layer's id.
    if (auto* added = std::get_if<AddItem>(&made)) {
        added->id = editedItem(*undo);
        added->layer = items_.layerOf(added->id);
    }
    if (auto* layer = std::get_if<AddLayer>(&made))
        layer->id = editedItem(*undo);
    if (std::holds_alternative<MoveItem>(made)) {
        step.moving[editedItem(made)] = step.made.size();
    } else {
        step.moving.clear();
    }
    if (const auto* replace = std::get_if<ReplaceItem>(&made))
        step.replacing[replace->id] = step.made.size();
    else
        step.replacing.clear();
    step.record->bytes += keptBytes(made, *undo);
    step.made.push_back(std::move(made));
    step.record->edits.push_back(std::move(*undo));
    step.touched = true;
    step.stroke = 0;
    return true;
}

bool TownDocument::currentLayerTakesDrawing()
{
    const TownLayer* layer = items_.findLayer(currentLayer());
    if (!layer->look.visible || layer->look.locked) {
        emit drawingRefused(layer->look.locked
                                ? QStringLiteral("The layer \"%1\" is locked: nothing is drawn on it.").arg(layer->look.name)
                                : QStringLiteral("The layer \"%1\" is hidden: nothing is drawn on it.").arg(layer->look.name));
        return false;
    }
    return true;
}

ItemId TownDocument::addItem(TownItem item, const QString& name, const TownItems::Progress& progress)
{
    if (!currentLayerTakesDrawing())
        return 0;
    // An item without an id takes the next one.
    const ItemId id = items_.counters().nextId;
    return apply(AddItem{0, std::move(item), OrderPlace::top(), currentLayer()}, name, progress) ? id : 0;
}

LayerId TownDocument::currentLayer() const
{
    return items_.findLayer(currentLayer_) ? currentLayer_ : items_.topLayer();
}

void TownDocument::setCurrentLayer(LayerId layer)
{
    currentLayer_ = layer;
}

void TownDocument::addDabs(const std::vector<QPointF>& dabs, double radius, const QColor& rim, const QColor& fill,
                           const QString& name)
{
    if (dabs.empty())
        return;
    if (open_ && open_->stroke != 0 && open_->stroke == items_.topmostOf(items_.layerOf(open_->stroke))
        && items_.layerOf(open_->stroke) == currentLayer()) {
        const auto* stroke = std::get_if<StrokeItem>(items_.find(open_->stroke));
        if (stroke && stroke->radius == radius && stroke->rim == rim && stroke->fill == fill) {
            const bool wasChanged = isChanged();
            std::vector<QRect> changed;
            if (items_.addDabs(image_, open_->stroke, dabs, changed)) {
                // The stroke as made grows with it: the step adds one stroke of all its dabs.
                auto& made = std::get<StrokeItem>(std::get<AddItem>(open_->made[open_->strokeEdit]).item).dabs;
                made.insert(made.end(), dabs.begin(), dabs.end());
                open_->record->bytes += std::int64_t(dabs.size() * sizeof(QPointF));
                announce(changed);
            }
            settle(wasChanged);
            return;
        }
    }
    const bool ownStep = !open_;
    const ItemId stroke = addItem(StrokeItem{rim, fill, radius, dabs}, name);
    if (stroke == 0 || ownStep)
        return;
    open_->stroke = stroke;
    open_->strokeEdit = open_->made.size() - 1;
}

bool TownDocument::removeItems(const std::vector<ItemId>& ids, const QString& name)
{
    // Labels set along a path that goes stay where they lie.
    std::vector<ItemEdit> edits = followRemovals(items_, ids);
    for (const ItemId id : ids)
        edits.push_back(RemoveItem{id});
    return apply(std::move(edits), name);
}

bool TownDocument::moveItems(const std::vector<ItemId>& ids, QPoint delta, const QString& name)
{
    if (delta.isNull())
        return false;
    std::vector<ItemEdit> edits;
    for (const ItemId id : ids)
        edits.push_back(MoveItem{id, {delta}});
    // Labels set along a moved path go with it.
    for (ItemEdit& follow : followMoves(items_, ids, delta))
        edits.push_back(std::move(follow));
    return apply(std::move(edits), name);
}

bool TownDocument::replaceItems(const std::vector<std::pair<ItemId, TownItem>>& changes, const QString& name)
{
    std::vector<ItemEdit> edits;
    for (const auto& [id, item] : changes) {
        // Labels set along a reshaped path are lettered along its new curve.
        if (const auto* path = std::get_if<PathItem>(&item))
            for (ItemEdit& follow : followReshape(items_, size(), id, *path))
                edits.push_back(std::move(follow));
        edits.push_back(ReplaceItem{id, item});
    }
    return apply(std::move(edits), name);
}

bool TownDocument::reorderItems(const std::vector<ItemId>& ids, bool toFront, const QString& name)
{
    // In drawing order (from the top down for the back), so that they keep their own order.
    std::vector<std::pair<ItemPlace, ItemId>> placed;
    for (const ItemId id : ids)
        if (const std::optional<ItemPlace> place = items_.placeOf(id))
            placed.emplace_back(*place, id);
    std::sort(placed.begin(), placed.end());
    placed.erase(std::unique(placed.begin(), placed.end()), placed.end());
    if (!toFront)
        std::reverse(placed.begin(), placed.end());
    std::vector<ItemEdit> edits;
    for (const auto& [place, id] : placed)
        edits.push_back(ReorderItem{id, toFront ? OrderPlace::top() : OrderPlace::bottom()});
    return apply(std::move(edits), name);
}

void TownDocument::applyRecord(EditRecord& record, bool reverse)
{
    std::vector<QRect> rects;
    const auto applyOne = [&](ItemEdit& edit) {
        // An edit that cannot be made (no memory for the base) stays as it is.
        if (std::optional<ItemEdit> other = items_.apply(image_, edit, rects))
            edit = std::move(*other);
    };
    if (reverse) {
        for (auto it = record.edits.rbegin(); it != record.edits.rend(); ++it)
            applyOne(*it);
    } else {
        for (ItemEdit& edit : record.edits)
            applyOne(edit);
    }
    // The items' own rectangles, not their bounding box: a stroke across the town changed only
    // the pixels along it.
    announce(rects);
}

void TownDocument::rebuildHistory(int count)
{
    // QUndoStack can only drop steps from the top, so the steps worth keeping are pushed anew
    // onto an empty stack. Their records are shared, not copied.
    const int index = history_.index();
    const int clean = history_.cleanIndex();
    std::vector<std::pair<QString, std::shared_ptr<EditRecord>>> kept;
    std::int64_t droppedBytes = 0;
    for (int k = 0; k < history_.count(); ++k) {
        if (k >= count && k < index)
            kept.emplace_back(editAt(history_, k).text(), editAt(history_, k).record());
        else
            droppedBytes += editAt(history_, k).record()->bytes;
    }
    rebuilding_ = true;
    history_.clear();
    freedMemory_.dropped(droppedBytes);
    for (std::size_t k = 0; k < kept.size(); ++k) {
        if (clean == count + int(k))
            history_.setClean();
        history_.push(new TownEdit(*this, kept[k].first, kept[k].second));
    }
    if (clean == index)
        history_.setClean();
    else if (clean < count || clean > index)
        history_.resetClean(); // the saved state can no longer be reached
    rebuilding_ = false;
}

void TownDocument::clearHistory(bool keepCleanState)
{
    rebuilding_ = true;
    history_.clear();
    freedMemory_.cleared();
    if (!keepCleanState)
        history_.resetClean();
    rebuilding_ = false;
}

bool TownDocument::canUndo() const
{
    return open_ ? open_->touched : history_.canUndo();
}

bool TownDocument::canRedo() const
{
    return !open_ && history_.canRedo();
}

QString TownDocument::undoText() const
{
    return open_ ? open_->name : history_.undoText();
}

QString TownDocument::redoText() const
{
    return open_ ? QString() : history_.redoText();
}

void TownDocument::undo()
{
    const bool wasChanged = isChanged();
    finishStep();
    const int before = history_.index();
    history_.undo();
    if (history_.index() != before)
        emit undone();
    settle(wasChanged);
}

void TownDocument::redo()
{
    const bool wasChanged = isChanged();
    finishStep();
    const int before = history_.index();
    history_.redo();
    if (history_.index() != before)
        emit redone();
    settle(wasChanged);
}

void TownDocument::setHistoryBudget(std::int64_t bytes)
{
    budget_ = bytes;
}

std::int64_t TownDocument::historyBytes() const
{
    std::int64_t total = open_ ? open_->record->bytes : 0;
    for (int k = 0; k < history_.count(); ++k)
        total += editAt(history_, k).record()->bytes;
    return total;
}

void TownDocument::setFileName(const QString& fileName)
{
    if (fileName_ == fileName)
        return;
    fileName_ = fileName;
    emit fileNameChanged(fileName_);
}

void TownDocument::settle(bool wasChanged)
{
    if (rebuilding_)
        return;
    if (wasChanged != isChanged())
        emit changedStateChanged(isChanged());
    emit historyChanged();
}

} // namespace burgolan
