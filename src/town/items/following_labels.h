#pragma once
// Labels set along a path go with it: moved by the same distance, lettered again along its new
// curve when it is reshaped, and left where they are, no longer following, when it goes. These
// are the edits that keep them so, made in the same step as the path's own.
#include "town/items/item_edit.h"
#include "town/items/town_items.h"

#include <QPoint>
#include <QSize>

#include <vector>

namespace burgolan {

// The labels that follow `path`.
std::vector<ItemId> labelsFollowing(const TownItems& items, ItemId path);

// For each of `moved` that is a path, its labels moved by `delta` (those among `moved` move of
// themselves).
std::vector<ItemEdit> followMoves(const TownItems& items, const std::vector<ItemId>& moved, QPoint delta);
// For a path about to become `now`, its labels lettered again along the new curve, their middles
// as far along it as before (within its length).
std::vector<ItemEdit> followReshape(const TownItems& items, QSize town, ItemId path, const PathItem& now);
// For each of `removed` that is a path, its labels (not removed themselves) kept as they lie,
// following nothing.
std::vector<ItemEdit> followRemovals(const TownItems& items, const std::vector<ItemId>& removed);

// A path's curve as a label set along it keeps it.
LabelCurve curveOf(const PathItem& path, double centre, CurveSide side, double distance);

} // namespace burgolan
