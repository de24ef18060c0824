#include "town/selection/item_clipboard.h"

namespace burgolan {

void ItemClipboard::shift(QPoint delta)
{
    for (TownItem& item : items_)
        item = movedItem(item, delta);
}

} // namespace burgolan
