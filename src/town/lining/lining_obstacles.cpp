#include "town/lining/lining_obstacles.h"

#include "town/items/erased_paint.h"
#include "town/items/town_items.h"
#include "town/lining/street_lining.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace burgolan {

namespace {

struct Segment {
    QPointF a, b;
};

// The pieces of the path's curve whose band may reach into `area`: those whose distance from the
// area's middle is within the band's reach and the area's half diagonal.
std::vector<Segment> segmentsNear(const PathItem& path, const QRect& area, double reach)
{
    std::vector<Segment> near;
    const PathShape& shape = *path.shape;
    const QPointF middle = QRectF(area).center();
    const double within = reach + std::hypot(area.width(), area.height()) / 2;
    const auto keep = [&](QPointF a, QPointF b) {
        if (distanceToSegment(middle, a, b) <= within)
            near.push_back({a, b});
    };
    for (std::size_t k = 0; k < shape.spans.size(); ++k) {
        if (!shape.reaches[k].intersects(area))
            continue;
        const std::vector<QPointF>& line = shape.spans[k].line;
        for (std::size_t j = 1; j < line.size(); ++j)
            keep(line[j - 1], line[j]);
    }
    if (path.points.size() == 1)
        keep(path.points[0], path.points[0]);
    return near;
}

// Whether `p` lies within `reach` of the segment (squared, without a square root).
bool within(QPointF p, const Segment& s, double reachSquared)
{
    const QPointF ab = s.b - s.a;
    const double squared = QPointF::dotProduct(ab, ab);
    const double t = squared > 0 ? std::clamp(QPointF::dotProduct(p - s.a, ab) / squared, 0.0, 1.0) : 0.0;
    const QPointF d = p - (s.a + t * ab);
    return QPointF::dotProduct(d, d) <= reachSquared;
}

QImage withAlpha(const QImage& picture)
{
    const QImage::Format format = picture.format();
    if (format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_ARGB32)
        return picture;
    return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

bool coversBand(const BuildingItem& house, const PathItem& path)
{
    if (path.filled() || !path.shape || house.picture.isNull())
        return false;
    const QRect area(house.topLeft, house.picture.size());
    if (!path.shape->bounds.intersects(area))
        return false;
    // A pixel is covered when the band's edge (smoothed) comes within half a pixel of its centre.
    const double reach = pathHalfWidth(path.style, false) + 0.5;
    const std::vector<Segment> near = segmentsNear(path, area, reach);
    if (near.empty())
        return false;
    const double reachSquared = reach * reach;
    const QImage picture = withAlpha(house.picture);
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(row[x]) == 0)
                continue;
            const QPointF centre(area.left() + x + 0.5, area.top() + y + 0.5);
            const bool onBand =
                std::any_of(near.begin(), near.end(), [&](const Segment& s) { return within(centre, s, reachSquared); });
            if (onBand && !erasedAt(path.erased, centre))
                return true;
        }
    }
    return false;
}

bool liningBlocked(const TownItems& items, ItemId street, const BuildingItem& house)
{
    const QRect area(house.topLeft, house.picture.size());
    for (const TownLayer& layer : items.layers()) {
        if (!layer.look.visible)
            continue;
        for (const ItemId id : items.itemsOfLayerNear(layer.id, area)) {
            if (id == street)
                continue;
            const TownItem* item = items.find(id);
            if (const auto* path = std::get_if<PathItem>(item)) {
                if (coversBand(house, *path))
                    return true;
            } else if (const auto* building = std::get_if<BuildingItem>(item)) {
                if (opaqueOverlap(house, *building))
                    return true;
            }
        }
    }
    return false;
}

} // namespace burgolan
