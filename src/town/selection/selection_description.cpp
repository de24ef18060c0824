#include "town/selection/selection_description.h"

#include "town/town_document.h"

namespace burgolan {

QString describeSelection(const ItemSelection& selection)
{
    const std::vector<ItemId>& ids = selection.ids();
    if (ids.empty())
        return {};
    if (ids.size() > 1)
        return QStringLiteral("%1 items").arg(ids.size());
    const TownItems& items = selection.document().items();
    const TownItem* item = items.find(ids.front());
    if (!item)
        return {};
    const QRect frame = items.boundsOf(ids.front());
    return QStringLiteral("%1 at %2, %3").arg(itemKindName(*item)).arg(frame.x()).arg(frame.y());
}

} // namespace burgolan
