#pragma once
// The picture of the selected items that Copy and Cut put on the system clipboard, for other
// programs: the items drawn in order over a transparent picture of the rectangle they draw in,
// clipped to the town.
#include "town/items/item_index.h"

#include <QImage>

#include <cstdint>
#include <optional>
#include <vector>

namespace burgolan {

class TownDocument;

// Past this many pixels the items alone are copied: a picture that large would hold the
// clipboard's memory (and the other program's) for little use.
inline constexpr std::int64_t kMaxSelectionPicturePixels = 64'000'000;

// The picture of items `ids` (any order: they are drawn in the town's order), or nullopt when
// they draw nothing on the town, the picture would be larger than `maxPixels`, or there is no
// memory for it.
std::optional<QImage> selectionPicture(const TownDocument& document, const std::vector<ItemId>& ids,
                                       std::int64_t maxPixels = kMaxSelectionPicturePixels);

} // namespace burgolan
