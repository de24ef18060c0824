#include "town/selection/building_scaling.h"

#include "core/rotation/building_scale.h"
#include "town/town_document.h"

namespace burgolan {

namespace {

const BuildingItem* scalable(const TownDocument& document, ItemId id)
{
    const auto* building = std::get_if<BuildingItem>(document.items().find(id));
    return building && !building->original.isNull() ? building : nullptr;
}

} // namespace

bool selectionHasScalableBuilding(const TownDocument& document, const ItemSelection& selection)
{
    for (const ItemId id : selection.ids())
        if (scalable(document, id))
            return true;
    return false;
}

bool scaleSelectedBuildings(TownDocument& document, const ItemSelection& selection, int percent)
{
    std::vector<std::pair<ItemId, TownItem>> changes;
    for (const ItemId id : selection.ids())
        if (const BuildingItem* building = scalable(document, id); building && building->scale != percent)
            if (std::optional<BuildingItem> scaled = scaledBuilding(*building, percent))
                changes.emplace_back(id, std::move(*scaled));
    return !changes.empty() && document.replaceItems(changes, QStringLiteral("Building Scale"));
}

bool stepSelectedBuildings(TownDocument& document, const ItemSelection& selection, bool up)
{
    std::vector<std::pair<ItemId, TownItem>> changes;
    for (const ItemId id : selection.ids())
        if (const BuildingItem* building = scalable(document, id)) {
            const int step = scaleStep(building->scale, up);
            if (step != building->scale)
                if (std::optional<BuildingItem> scaled = scaledBuilding(*building, step))
                    changes.emplace_back(id, std::move(*scaled));
        }
    return !changes.empty() && document.replaceItems(changes, QStringLiteral("Building Scale"));
}

} // namespace burgolan
