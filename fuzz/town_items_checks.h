#pragma once
// Checks the fuzz targets make of a town with its items (an opened town file, a replayed
// journal): the items are in order under ids within their bounds, and the town's picture is
// exactly their base with every item drawn over it, as drawing them all again gives it.
#include "core/files/bmp/town_image.h"
#include "town/items/town_items.h"
#include "town_image_checks.h"

#include <QImage>

namespace burgolan::fuzz {

// Towns larger than this are not opened or replayed by the fuzz targets: their time would go to
// allocating and filling memory, not to the code under test.
inline constexpr qint64 kMaxFuzzTownPixels = qint64(4096) * 4096;

inline bool fuzzTownSize(QSize size)
{
    return isValidTownSize(size.width(), size.height()) && pixels(size) <= kMaxFuzzTownPixels;
}

// The base under the items, as the town showed it before any item was drawn.
inline QImage baseOf(const QImage& town, const TownItems& items)
{
    QImage base = town.copy();
    items.base().restore(base, base.rect());
    return base;
}

inline void checkItemsDrawTown(const QImage& town, const TownItems& items)
{
    check(!town.isNull() && town.format() == QImage::Format_RGB32);
    check(isValidTownSize(town.width(), town.height()));

    const std::vector<ItemId> ids = items.ids();
    check(ids.size() == items.count() && items.ordered().size() == items.count());
    const TownItems::Counters counters = items.counters();
    for (std::size_t k = 0; k < ids.size(); ++k) {
        check(items.find(ids[k]) != nullptr);
        check(ids[k] >= 1 && ids[k] < counters.nextId);
        const ItemPlace place = *items.placeOf(ids[k]);
        check(place >= counters.back && place < counters.front);
        // Layer by layer, and by place within a layer.
        const LayerId layer = items.layerOf(ids[k]);
        check(items.findLayer(layer) != nullptr);
        check(k == 0 || items.layerOf(ids[k - 1]) != layer || *items.placeOf(ids[k - 1]) < place);
    }
    check(items.topmost() == (ids.empty() ? 0 : ids.back()));

    QImage again = baseOf(town, items);
    items.drawAll(again);
    check(again == town);
}

} // namespace burgolan::fuzz
