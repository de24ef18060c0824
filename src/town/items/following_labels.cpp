#include "town/items/following_labels.h"

#include "town/items/label_lettering.h"

#include <algorithm>
#include <unordered_set>

namespace burgolan {

std::vector<ItemId> labelsFollowing(const TownItems& items, ItemId path)
{
    std::vector<ItemId> following;
    if (path == 0 || !items.hasFollowers())
        return following;
    for (const ItemId id : items.ids()) {
        const auto* label = std::get_if<LabelItem>(items.find(id));
        if (label && label->follows == path)
            following.push_back(id);
    }
    return following;
}

std::vector<ItemEdit> followMoves(const TownItems& items, const std::vector<ItemId>& moved, QPoint delta)
{
    std::vector<ItemEdit> edits;
    if (!items.hasFollowers())
        return edits;
    const std::unordered_set<ItemId> moving(moved.begin(), moved.end());
    for (const ItemId id : moved)
        if (std::holds_alternative<PathItem>(*items.find(id)))
            for (const ItemId label : labelsFollowing(items, id))
                if (!moving.count(label))
                    edits.push_back(MoveItem{label, {delta}});
    return edits;
}

LabelCurve curveOf(const PathItem& path, double centre, CurveSide side, double distance)
{
    return LabelCurve{path.points, path.smoothness, path.closed, centre, side, distance};
}

std::vector<ItemEdit> followReshape(const TownItems& items, QSize town, ItemId path, const PathItem& now)
{
    std::vector<ItemEdit> edits;
    const auto* before = std::get_if<PathItem>(items.find(path));
    if (!before || (before->points == now.points && before->smoothness == now.smoothness && before->closed == now.closed))
        return edits;
    const double length = labelCurveLine(curveOf(now, 0, CurveSide::Centre, 0)).length();
    for (const ItemId id : labelsFollowing(items, path)) {
        LabelItem label = std::get<LabelItem>(*items.find(id));
        const LabelCurve& was = *label.curve;
        label.curve = curveOf(now, std::clamp(was.centre, 0.0, length), was.side, was.distance);
        if (std::optional<LabelItem> lettered = letteredTurned(town, std::move(label)))
            edits.push_back(ReplaceItem{id, std::move(*lettered)});
    }
    return edits;
}

std::vector<ItemEdit> followRemovals(const TownItems& items, const std::vector<ItemId>& removed)
{
    std::vector<ItemEdit> edits;
    if (!items.hasFollowers())
        return edits;
    const std::unordered_set<ItemId> going(removed.begin(), removed.end());
    for (const ItemId id : removed)
        if (items.find(id) && std::holds_alternative<PathItem>(*items.find(id)))
            for (const ItemId label : labelsFollowing(items, id))
                if (!going.count(label)) {
                    LabelItem kept = std::get<LabelItem>(*items.find(label));
                    kept.follows = 0;
                    edits.push_back(ReplaceItem{label, std::move(kept)});
                }
    return edits;
}

} // namespace burgolan
