#pragma once
// The items' list of a town file description, read item by item through each kind's own reader.
#include "town/town_file/item_description.h"

#include <QJsonArray>

namespace burgolan {

// The items in `list` (decodeItems() without the message's frame); throws described::Refusal
// naming the item that cannot be read.
DecodedItems readDescribedItems(const QJsonArray& list);

} // namespace burgolan
