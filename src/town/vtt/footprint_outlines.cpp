#include "town/vtt/footprint_outlines.h"
#include "town/vtt/mask_outlines.h"

namespace burgolan {

std::vector<QPolygonF> footprintOutlines(const QImage& picture)
{
    if (picture.isNull())
        return {};
    OpacityMask mask(picture.width(), picture.height());
    if (mask.empty())
        return {};
    if (!picture.hasAlphaChannel()) {
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                mask.setOpaque(x, y);
    } else {
        const QImage argb = picture.format() == QImage::Format_ARGB32_Premultiplied || picture.format() == QImage::Format_ARGB32
                                ? picture
                                : picture.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < argb.width(); ++x)
                if (qAlpha(row[x]) != 0)
                    mask.setOpaque(x, y);
        }
    }
    return maskOutlines(mask, MaskHoles::Filled);
}

FootprintCache::Key FootprintCache::keyOf(const BuildingItem& building)
{
    const QImage& kind = building.original.isNull() ? building.picture : building.original;
    // The picture's size too: a cheap guard against a picture that does not follow from the rest.
    return {kind.cacheKey(),
            building.turn.degrees,
            int(building.turn.direction),
            building.turn.mirrored,
            building.scale,
            building.picture.width(),
            building.picture.height()};
}

const std::vector<QPolygonF>& FootprintCache::outlinesOf(const BuildingItem& building)
{
    const Key key = keyOf(building);
    auto found = outlines_.find(key);
    if (found == outlines_.end())
        found = outlines_.emplace(key, footprintOutlines(building.picture)).first;
    return found->second;
}

} // namespace burgolan
