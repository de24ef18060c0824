#include "town/erasing/paint_eraser.h"

#include "core/circle_paint.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace burgolan {

namespace {

double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

bool touchesStroke(const StrokeItem& stroke, QPointF centre, double radius)
{
    const double reach = stroke.radius + radius + 1;
    return std::any_of(stroke.dabs.begin(), stroke.dabs.end(), [&](QPointF dab) { return distance(dab, centre) <= reach; });
}

} // namespace

bool dabTouchesPaint(const TownItem& item, QPointF centre, double radius)
{
    if (const auto* stroke = std::get_if<StrokeItem>(&item))
        return !stroke->intoBase && touchesStroke(*stroke, centre, radius);
    if (const auto* path = std::get_if<PathItem>(&item))
        return paintNear(*path, centre, radius + 1);
    return false;
}

bool coversTown(const TownItem& item, QSize town)
{
    const auto* path = std::get_if<PathItem>(&item);
    return path && path->filled() && kinds::frame(*path).contains(QRect(QPoint(0, 0), town));
}

Erasing eraseOnLayer(const TownItems& items, QSize town, LayerId layer, const std::vector<QPointF>& centres,
                     double radius)
{
    Erasing erasing;
    std::map<ItemId, std::vector<QPointF>> touched; // in id order: the same edits every time
    for (const QPointF& centre : centres) {
        // The topmost paint under the dab goes, showing what lies under it; the ground is the
        // town's floor, and is not taken.
        ItemId top = 0;
        for (const ItemId id : items.itemsOfLayerNear(layer, circleBounds(centre.x(), centre.y(), radius))) {
            const TownItem& item = *items.find(id);
            if (dabTouchesPaint(item, centre, radius) && !coversTown(item, town))
                top = id;
        }
        if (top != 0)
            touched[top].push_back(centre);
        else
            erasing.overBase.push_back(centre);
    }
    for (auto& [id, dabs] : touched) {
        TownItem item = *items.find(id);
        std::visit([&](auto& kind) {
            if constexpr (requires { kind.erased; })
                kind.erased.add(dabs, radius);
        }, item);
        erasing.erased.emplace_back(id, std::move(item));
    }
    return erasing;
}

} // namespace burgolan
