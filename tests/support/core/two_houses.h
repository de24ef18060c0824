#pragma once
// The town most selection tests start from: a 300 x 200 town of one ground colour with a red
// house (20 x 16) at 40, 40 and a blue one over its bottom-right corner at 50, 50. Each house
// is kept with its bitmap, so that it can be turned and mirrored.
#include "town/items/item_index.h"

#include <QImage>

namespace burgolan {
class TownDocument;
}

namespace burgolan::test {

inline constexpr QRgb kGround = 0xffe6dcbe;
inline constexpr QRgb kRed = 0xffc81e1e;
inline constexpr QRgb kBlue = 0xff1e1ec8;

struct TwoHouses {
    ItemId red = 0;
    ItemId blue = 0;
};

// Replaces `document`'s town with the two houses' town.
TwoHouses placeTwoHouses(TownDocument& document);

} // namespace burgolan::test
