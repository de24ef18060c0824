#include "town/town_document.h"

#include "town/changed_rects.h"
#include "town/history_budget.h"

#include <algorithm>
#include <map>

namespace burgolan {

struct TownDocument::OpenStep {
    QString name;
    std::shared_ptr<EditRecord> record = std::make_shared<EditRecord>();
    bool touched = false; // the step changed the town: it counts as changed
    ItemId stroke = 0;    // the stroke the step paints, while it is the topmost item
};

namespace {

// What a step keeps for each change of the items besides the items themselves: no step is free,
// so that a history of moves and reorders, which hold no pixels, stays within the budget too.
constexpr std::int64_t kChangeBytes = std::int64_t(sizeof(ItemChange));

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
        emit stepEnded(step->name, *step->record, false);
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
    emit stepEnded(step->name, *step->record, true);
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

bool TownDocument::addItem(TownItem item, const QString& name, const TownItems::Progress& progress)
{
    const bool wasChanged = isChanged();
    const bool ownStep = openOwnStep(name);
    // A new edit ends every redo step.
    if (history_.count() > history_.index())
        rebuildHistory(0);
    std::vector<QRect> changed;
    const std::int64_t bytes = itemBytes(item) + kChangeBytes;
    const ItemId id = items_.add(image_, std::move(item), changed, progress);
    if (id != 0) {
        open_->touched = true;
        open_->record->items.push_back(ItemChange{ItemChange::Kind::Added, id, std::nullopt, {}});
        open_->record->bytes += bytes;
        open_->stroke = 0;
        announce(changed);
    }
    if (ownStep)
        finishStep();
    settle(wasChanged);
    return id != 0;
}

void TownDocument::addDabs(const std::vector<QPointF>& dabs, double radius, const QColor& rim, const QColor& fill,
                           const QString& name)
{
    if (dabs.empty())
        return;
    if (open_ && open_->stroke != 0 && open_->stroke == items_.topmost()) {
        const auto* stroke = std::get_if<StrokeItem>(items_.find(open_->stroke));
        if (stroke && stroke->radius == radius && stroke->rim == rim && stroke->fill == fill) {
            const bool wasChanged = isChanged();
            std::vector<QRect> changed;
            if (items_.addDabs(image_, open_->stroke, dabs, changed)) {
                open_->record->bytes += std::int64_t(dabs.size() * sizeof(QPointF));
                announce(changed);
            }
            settle(wasChanged);
            return;
        }
    }
    const bool ownStep = !open_;
    if (!addItem(StrokeItem{rim, fill, radius, dabs}, name) || ownStep)
        return;
    open_->stroke = items_.topmost();
}

void TownDocument::applyChange(ItemChange& change, bool reverse, std::vector<QRect>& rects)
{
    using Kind = ItemChange::Kind;
    if (change.kind == Kind::Moved) {
        items_.move(image_, change.id, reverse ? -change.delta : change.delta, rects);
        return;
    }
    if (change.kind == Kind::Reordered) {
        items_.renumber(image_, reverse ? change.newId : change.id, reverse ? change.id : change.newId, rects);
        return;
    }
    if (change.kind == Kind::Changed) {
        // Undo and redo alike swap the version in the town with the one held. The base under
        // the held version was kept when it was first drawn.
        if (change.held)
            if (auto other = items_.replace(image_, change.id, std::move(*change.held), rects))
                change.held = std::move(other);
        return;
    }
    // Undoing an addition and redoing a removal take the item out; the other two put it back.
    const bool takeOut = (change.kind == Kind::Added) == reverse;
    if (takeOut) {
        change.held = items_.take(image_, change.id, rects);
    } else if (change.held) {
        items_.putBack(image_, change.id, std::move(*change.held), rects);
        change.held.reset();
    }
}

bool TownDocument::removeItems(const std::vector<ItemId>& ids, const QString& name)
{
    return changeItems(ids, name, [&](ItemId id, std::vector<QRect>& rects) {
        if (!items_.find(id))
            return false;
        TownItem taken = items_.take(image_, id, rects);
        open_->record->bytes += heldItemBytes(taken) + kChangeBytes;
        open_->record->items.push_back(ItemChange{ItemChange::Kind::Removed, id, std::move(taken), {}});
        return true;
    });
}

bool TownDocument::moveItems(const std::vector<ItemId>& ids, QPoint delta, const QString& name)
{
    if (delta.isNull())
        return false;
    return changeItems(ids, name, [&](ItemId id, std::vector<QRect>& rects) {
        const TownItem* item = items_.find(id);
        if (!item || std::holds_alternative<GridItem>(*item))
            return false;
        items_.move(image_, id, delta, rects);
        // Moves of one item within a step (a drag) add up into one change.
        auto& changes = open_->record->items;
        if (!changes.empty() && changes.back().kind == ItemChange::Kind::Moved && changes.back().id == id) {
            changes.back().delta += delta;
            changes.back().moves.push_back(delta);
        } else {
            changes.push_back(ItemChange{ItemChange::Kind::Moved, id, std::nullopt, delta, 0, {delta}});
            open_->record->bytes += kChangeBytes;
        }
        open_->record->bytes += std::int64_t(sizeof(QPoint));
        return true;
    });
}

bool TownDocument::replaceItems(const std::vector<std::pair<ItemId, TownItem>>& changes, const QString& name)
{
    std::vector<ItemId> ids;
    for (const auto& change : changes)
        ids.push_back(change.first);
    std::size_t next = 0;
    return changeItems(ids, name, [&](ItemId id, std::vector<QRect>& rects) {
        const TownItem& item = changes[next++].second;
        auto old = items_.replace(image_, id, item, rects);
        if (!old)
            return false;
        // The old version is held by the step alone, with its own pictures (a turned building's).
        open_->record->bytes += itemBytes(item) + heldItemBytes(*old) + kChangeBytes;
        open_->record->items.push_back(ItemChange{ItemChange::Kind::Changed, id, std::move(*old), {}});
        return true;
    });
}

std::vector<ItemId> TownDocument::reorderItems(const std::vector<ItemId>& ids, bool toFront, const QString& name)
{
    // In drawing order (from the top down for the back), so that they keep their own order.
    std::vector<ItemId> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    if (!toFront)
        std::reverse(sorted.begin(), sorted.end());
    std::map<ItemId, ItemId> renamed;
    changeItems(sorted, name, [&](ItemId id, std::vector<QRect>& rects) {
        if (!items_.find(id))
            return false;
        const ItemId to = toFront ? items_.frontId() : items_.backId();
        items_.renumber(image_, id, to, rects);
        renamed[id] = to;
        ItemChange change{ItemChange::Kind::Reordered, id, std::nullopt, {}};
        change.newId = to;
        open_->record->items.push_back(std::move(change));
        open_->record->bytes += kChangeBytes;
        return true;
    });
    std::vector<ItemId> result;
    for (const ItemId id : ids)
        result.push_back(renamed.count(id) ? renamed[id] : 0);
    return result;
}

bool TownDocument::changeItems(const std::vector<ItemId>& ids, const QString& name,
                               const std::function<bool(ItemId, std::vector<QRect>&)>& change)
{
    const bool wasChanged = isChanged();
    const bool ownStep = openOwnStep(name);
    if (history_.count() > history_.index())
        rebuildHistory(0);
    std::vector<QRect> rects;
    bool any = false;
    for (const ItemId id : ids)
        any = change(id, rects) || any;
    if (any) {
        open_->touched = true;
        open_->stroke = 0;
        announce(rects);
    }
    if (ownStep)
        finishStep();
    settle(wasChanged);
    return any;
}

void TownDocument::applyRecord(EditRecord& record, bool reverse)
{
    std::vector<QRect> rects;
    if (reverse) {
        for (auto it = record.items.rbegin(); it != record.items.rend(); ++it)
            applyChange(*it, true, rects);
    } else {
        for (ItemChange& change : record.items)
            applyChange(change, false, rects);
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
