#include "town/journal/journal_work.h"

#include "town/items/drawing_work.h"

#include <algorithm>
#include <unordered_map>

namespace burgolan::journal {

namespace {

// A whole replay may ask for a minute of drawing, or for the town's bound where that is more:
// replaying a session draws again what the session drew, and a long session on a small town
// draws far more than the town holds at once. The items it begins with are held to the town's
// bound, as a town file's are.
constexpr double kLeastReplayWork = 60e9;

class WorkTally {
public:
    explicit WorkTally(QSize town)
        : town_(town)
        , itemsBound_(drawingWorkBound(town))
        , replayBound_(std::max(itemsBound_, kLeastReplayWork))
    {
    }

    bool itemsWithinBound() const { return spent_ <= itemsBound_; }
    bool withinBound() const { return spent_ <= replayBound_; }

    // An item drawn under `id` on `layer` (0: the one a town starts with); false when it cannot
    // lie on this town.
    bool draw(ItemId id, const TownItem& item, LayerId layer = 0)
    {
        if (const auto* grid = std::get_if<GridItem>(&item); grid && grid->town != town_)
            return false;
        const double work = drawingWork(item, town_);
        auto found = items_.find(id);
        if (found == items_.end())
            found = items_.emplace(id, Drawn{0, layer == 0 ? kFirstLayer : layer}).first;
        else if (layer != 0)
            move(found->second, layer);
        layers_[found->second.layer] += work - found->second.work;
        found->second.work = work;
        spent_ += work;
        return true;
    }
    // What lay under item `id` drawn again (it was taken out, moved or put elsewhere in the order).
    void redraw(ItemId id, double times = 1)
    {
        const auto found = items_.find(id);
        if (found != items_.end())
            spent_ += found->second.work * times;
    }
    void forget(ItemId id)
    {
        const auto found = items_.find(id);
        if (found == items_.end())
            return;
        layers_[found->second.layer] -= found->second.work;
        items_.erase(found);
    }
    void moveToLayer(ItemId id, LayerId layer)
    {
        const auto found = items_.find(id);
        if (found != items_.end())
            move(found->second, layer);
    }
    // Every item of the layer drawn again (it changed how it shows, or its place).
    void redrawLayer(LayerId layer) { spent_ += layers_[layer]; }
    void spend(double work) { spent_ += work; }
    double spent() const { return spent_; }

private:
    struct Drawn {
        double work;
        LayerId layer;
    };
    void move(Drawn& drawn, LayerId layer)
    {
        layers_[drawn.layer] -= drawn.work;
        layers_[layer] += drawn.work;
        drawn.layer = layer;
    }

    QSize town_;
    double itemsBound_;
    double replayBound_;
    double spent_ = 0;
    std::unordered_map<ItemId, Drawn> items_;
    std::unordered_map<LayerId, double> layers_; // the work of drawing each layer's items once
};

// The work of replaying one edit; false when it lays a grid over another town. One case a kind
// of edit: a kind left out does not compile.
struct EditWork {
    WorkTally& tally;

    bool operator()(const AddItem& edit) const { return tally.draw(edit.id, edit.item, edit.layer); }
    bool operator()(const RemoveItem& edit) const
    {
        tally.redraw(edit.id);
        tally.forget(edit.id);
        return true;
    }
    bool operator()(const MoveItem& edit) const
    {
        tally.redraw(edit.id, 2.0 * double(edit.moves.size()));
        return true;
    }
    bool operator()(const ReplaceItem& edit) const
    {
        tally.redraw(edit.id);
        return tally.draw(edit.id, edit.item);
    }
    bool operator()(const ReorderItem& edit) const
    {
        tally.redraw(edit.id);
        return true;
    }
    bool operator()(const MoveToLayer& edit) const
    {
        tally.redraw(edit.id);
        tally.moveToLayer(edit.id, edit.layer);
        return true;
    }
    // A layer's edits draw again what its items cover.
    bool operator()(const AddLayer&) const { return true; }
    bool operator()(const RemoveLayer&) const { return true; }
    bool operator()(const ChangeLayer& edit) const
    {
        tally.redrawLayer(edit.id);
        return true;
    }
    bool operator()(const MoveLayer& edit) const
    {
        tally.redrawLayer(edit.id);
        return true;
    }
};

bool tallyStep(const JournalStep& step, WorkTally& tally)
{
    for (const ItemEdit& edit : step.edits)
        if (!std::visit(EditWork{tally}, edit))
            return false;
    return true;
}

} // namespace

std::optional<std::size_t> entriesWithinWork(const JournalReading& reading, QSize town, QString& why)
{
    WorkTally tally(town);
    const auto tooMuch = [&] {
        why = QStringLiteral("The rest of its record asks for more drawing than a town of %1 x %2 pixels can honestly "
                             "hold, and is left out.")
                  .arg(town.width())
                  .arg(town.height());
    };
    if (reading.snapshot)
        for (const auto& placed : reading.snapshot->items)
            if (!tally.draw(placed.id, placed.item, placed.layer) || !tally.itemsWithinBound()) {
                why = QStringLiteral("Its items ask for more drawing than a town of %1 x %2 pixels can honestly hold.")
                          .arg(town.width())
                          .arg(town.height());
                return std::nullopt;
            }
    // Each undo draws its step again, and so does each redo.
    std::vector<double> done;
    std::vector<double> undone;
    for (std::size_t k = 0; k < reading.entries.size(); ++k) {
        const JournalEntry& entry = reading.entries[k];
        bool fits = true;
        if (const auto* step = std::get_if<JournalStep>(&entry)) {
            const double before = tally.spent();
            fits = tallyStep(*step, tally);
            done.push_back(tally.spent() - before);
            undone.clear();
        } else if (std::holds_alternative<UndoEntry>(entry) && !done.empty()) {
            tally.spend(done.back());
            undone.push_back(done.back());
            done.pop_back();
        } else if (std::holds_alternative<RedoEntry>(entry) && !undone.empty()) {
            tally.spend(undone.back());
            done.push_back(undone.back());
            undone.pop_back();
        }
        if (!fits || !tally.withinBound()) {
            tooMuch();
            return k;
        }
    }
    return reading.entries.size();
}

void leaveOutPastWork(JournalReading& reading)
{
    if (!reading.header)
        return;
    QString why;
    const std::optional<std::size_t> within = entriesWithinWork(reading, reading.header->base.size, why);
    if (!within) {
        JournalReading refused;
        refused.problem = why;
        refused.lastChange = reading.lastChange;
        reading = std::move(refused);
        return;
    }
    const std::size_t kept = *within;
    if (kept == reading.entries.size())
        return;
    reading.entries.resize(kept);
    reading.entryEnds.resize(kept);
    reading.goodBytes = kept == 0 ? reading.startBytes : reading.entryEnds.back();
    reading.damaged = true;
}

} // namespace burgolan::journal
