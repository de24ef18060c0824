/*
 * Holds places and ids in sorted runs, with each run's first place copied into a parallel array
 * that is searched to choose the run. Insertion, erasure and lookup all pick a run that way and
 * then search inside it. Every change must keep the two arrays in step and leave no empty run,
 * because the topmost item is read straight from the back of the last run.
 */
#include "town/items/item_order.h"

#include <algorithm>

namespace burgolan {

namespace {

// A run longer than this is cut in two: moving its tail to insert or erase stays a few KB.
constexpr std::size_t kLongestRun = 512;

auto placeIn(std::vector<ItemOrder::Placed>& run, ItemPlace place)
{
    return std::lower_bound(run.begin(), run.end(), place,
                            [](const ItemOrder::Placed& p, ItemPlace wanted) { return p.place < wanted; });
}

auto placeIn(const std::vector<ItemOrder::Placed>& run, ItemPlace place)
{
    return std::lower_bound(run.begin(), run.end(), place,
                            [](const ItemOrder::Placed& p, ItemPlace wanted) { return p.place < wanted; });
}

} // namespace

void ItemOrder::clear()
{
    runs_.clear();
    firsts_.clear();
    count_ = 0;
}

std::size_t ItemOrder::runOf(ItemPlace place) const
{
    // With first places 10, 50 and 90, place 60 stops at 90 and steps back to run 1. A place below
    // 10 belongs to run 0, which then gets a new first place.
    const auto after = std::upper_bound(firsts_.begin(), firsts_.end(), place);
    return after == firsts_.begin() ? 0 : std::size_t(after - firsts_.begin()) - 1;
}

bool ItemOrder::insert(ItemPlace place, ItemId id)
{
    if (runs_.empty()) {
        runs_.push_back({{place, id}});
        firsts_.push_back(place);
        count_ = 1;
        return true;
    }
    // Most items go on top: the last run takes them without a search.
    const std::size_t k = place > runs_.back().back().place ? runs_.size() - 1 : runOf(place);
    std::vector<Placed>& run = runs_[k];
    const auto at = placeIn(run, place);
    if (at != run.end() && at->place == place)
        return false;
    run.insert(at, Placed{place, id});
    // The new place may have gone in at the front, so the copy is renewed.
    firsts_[k] = run.front().place;
    ++count_;
    if (run.size() > kLongestRun)
        split(k);
    return true;
}

void ItemOrder::split(std::size_t k)
{
    std::vector<Placed>& run = runs_[k];
    // The upper half is copied out before the outer array grows, since growing it may leave `run`
    // dangling. A run of 513 becomes 256 and 257.
    std::vector<Placed> upper(run.begin() + std::ptrdiff_t(run.size() / 2), run.end());
    run.resize(run.size() / 2);
    // Read before `upper` is moved from.
    const ItemPlace first = upper.front().place;
    runs_.insert(runs_.begin() + std::ptrdiff_t(k + 1), std::move(upper));
    firsts_.insert(firsts_.begin() + std::ptrdiff_t(k + 1), first);
}

void ItemOrder::erase(ItemPlace place)
{
    if (runs_.empty())
        return;
    const std::size_t k = runOf(place);
    std::vector<Placed>& run = runs_[k];
    const auto at = placeIn(run, place);
    if (at == run.end() || at->place != place)
        return;
    run.erase(at);
    --count_;
    // An emptied run goes from both arrays, so that later runs keep the same index in each.
    if (run.empty()) {
        runs_.erase(runs_.begin() + std::ptrdiff_t(k));
        firsts_.erase(firsts_.begin() + std::ptrdiff_t(k));
    } else {
        firsts_[k] = run.front().place;
    }
}

bool ItemOrder::contains(ItemPlace place) const
{
    if (runs_.empty())
        return false;
    const std::vector<Placed>& run = runs_[runOf(place)];
    const auto at = placeIn(run, place);
    return at != run.end() && at->place == place;
}

} // namespace burgolan
