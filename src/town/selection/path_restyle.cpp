#include "town/selection/path_restyle.h"

#include "town/town_document.h"

namespace burgolan {

namespace {

const PathItem* pathOf(const TownDocument& document, ItemId id)
{
    return std::get_if<PathItem>(document.items().find(id));
}

} // namespace

const PathItem* firstSelectedPath(const TownDocument& document, const ItemSelection& selection)
{
    for (const ItemId id : selection.ids())
        if (const PathItem* path = pathOf(document, id))
            return path;
    return nullptr;
}

bool anySelectedPathClosed(const TownDocument& document, const ItemSelection& selection)
{
    for (const ItemId id : selection.ids())
        if (const PathItem* path = pathOf(document, id); path && path->closed)
            return true;
    return false;
}

std::vector<std::pair<ItemId, TownItem>> restyledPaths(const TownDocument& document, const ItemSelection& selection,
                                                       const PathStyle& style, int smoothness)
{
    std::vector<std::pair<ItemId, TownItem>> changes;
    for (const ItemId id : selection.ids()) {
        const PathItem* path = pathOf(document, id);
        if (!path || (path->style == style && path->smoothness == smoothness))
            continue;
        PathItem restyled = *path;
        restyled.style = style;
        restyled.smoothness = smoothness;
        changes.emplace_back(id, TownItem(reshaped(std::move(restyled))));
    }
    return changes;
}

bool restyleSelectedPaths(TownDocument& document, const ItemSelection& selection, const PathStyle& style,
                          int smoothness)
{
    const auto changes = restyledPaths(document, selection, style, smoothness);
    return !changes.empty() && document.replaceItems(changes, QStringLiteral("Path Style"));
}

} // namespace burgolan
