#pragma once
// Houses that line a street: along one side of a path or both, each turned so that its picture's
// bottom edge faces the street, set back from the street's edge, one after another by its own
// width and a gap with a little jitter. A place where a house would cover something it must not
// (another road, the river, another building, a house already placed) is passed over.
#include "town/items/building_item.h"
#include "town/items/path_item.h"

#include <QString>

#include <functional>
#include <vector>

namespace burgolan {

enum class StreetSides { Left, Right, Both };

struct LiningOptions {
    StreetSides sides = StreetSides::Both;
    double setback = 4;  // from the street's edge to the house's front, in town pixels
    double gap = 6;      // between neighbouring houses
    double jitter = 3;   // at most this much more gap, at random
    int scale = kFullScale;
    quint32 seed = 1;
};

// A house the street may be lined with: its bitmap as read and its name.
struct LiningHouse {
    QImage original;
    QString name;
};

// Whether a house placed as `house` would cover what it must not (its picture's opaque pixels
// over another path's paint or another building).
using LiningBlocked = std::function<bool(const BuildingItem& house)>;

// The houses along `street`, picked from `houses` at random in turn; none overlaps another, and
// none is where `blocked` says.
std::vector<BuildingItem> lineStreet(const PathItem& street, const std::vector<LiningHouse>& houses,
                                     const LiningOptions& options, const LiningBlocked& blocked = {});

// The clockwise turn, in whole degrees 0..359, that makes a picture's bottom edge face along
// `towards` (a unit vector on the page).
int facingTurn(QPointF towards);

// Whether two buildings' opaque pixels overlap.
bool opaqueOverlap(const BuildingItem& a, const BuildingItem& b);

} // namespace burgolan
