#pragma once
// A building's footprint as sight lines: the outer outlines of its picture's opaque pixels,
// worked out once per kind of building and reused wherever one like it stands.
#include "town/items/building_item.h"

#include <QImage>
#include <QPolygonF>
#include <QSize>

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace burgolan {

// The outer outlines of the pixels of `picture` that are not transparent (picture coordinates,
// within one pixel, every opaque pixel inside; see mask_outlines.h). A courtyard inside a house
// is left filled: no token outside can reach it.
std::vector<QPolygonF> footprintOutlines(const QImage& picture);

// footprintOutlines() of buildings, kept per kind: the bitmap the picture was turned from (the
// picture itself when there is none), the turn, the mirror and the scale. A building's picture
// follows from those alone (buildingPicture()), while two buildings turned alike may each hold
// a picture of their own, so the bitmap names the kind better than the picture does.
class FootprintCache {
public:
    // The building's outlines at its picture's top-left corner (0, 0).
    const std::vector<QPolygonF>& outlinesOf(const BuildingItem& building);
    // The kinds worked out so far.
    std::size_t kinds() const { return outlines_.size(); }

private:
    using Key = std::tuple<std::int64_t, int, int, bool, int, int, int>;
    static Key keyOf(const BuildingItem& building);
    std::map<Key, std::vector<QPolygonF>> outlines_;
};

} // namespace burgolan
