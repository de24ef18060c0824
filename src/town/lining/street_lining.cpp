#include "town/lining/street_lining.h"

#include "core/curve/curve_text.h"

#include <QRandomGenerator>

#include <cmath>
#include <numbers>

namespace burgolan {

int facingTurn(QPointF towards)
{
    // A picture's bottom edge faces down the page, (0, 1); turned clockwise by t it faces
    // (-sin t, cos t).
    const double radians = std::atan2(-towards.x(), towards.y());
    const int degrees = int(std::lround(radians * 180 / std::numbers::pi));
    return ((degrees % 360) + 360) % 360;
}

bool opaqueOverlap(const BuildingItem& a, const BuildingItem& b)
{
    const QRect both = QRect(a.topLeft, a.picture.size()) & QRect(b.topLeft, b.picture.size());
    for (int y = both.top(); y <= both.bottom(); ++y)
        for (int x = both.left(); x <= both.right(); ++x)
            if (qAlpha(a.picture.pixel(x - a.topLeft.x(), y - a.topLeft.y())) != 0
                && qAlpha(b.picture.pixel(x - b.topLeft.x(), y - b.topLeft.y())) != 0)
                return true;
    return false;
}

namespace {

// One side of the street: +1 to the left of its direction on the page, -1 to the right.
void lineSide(const CurveLine& curve, double streetHalf, int side, const std::vector<LiningHouse>& houses,
              const LiningOptions& options, const LiningBlocked& blocked, QRandomGenerator& random,
              std::vector<BuildingItem>& placed)
{
    double along = options.gap / 2;
    const double length = curve.length();
    while (along < length) {
        const LiningHouse& house = houses[random.bounded(quint32(houses.size()))];
        const QSize size = scaledSize(house.original.size(), options.scale);
        const double middle = along + size.width() / 2.0;
        if (middle + size.width() / 2.0 > length)
            break;
        const QPointF direction = curve.directionAt(middle);
        const QPointF left(direction.y(), -direction.x());
        const QPointF out = left * side;
        // Its bottom edge faces the street: its "down" points back at it.
        const BuildingTurn turn{facingTurn(-out), TurnDirection::Clockwise, false};
        const QImage picture = buildingPicture(house.original, turn, options.scale);
        const QPointF centre = curve.pointAt(middle) + out * (streetHalf + options.setback + size.height() / 2.0);
        BuildingItem made{picture,
                          QPoint(int(std::lround(centre.x() - picture.width() / 2.0)),
                                 int(std::lround(centre.y() - picture.height() / 2.0))),
                          house.original, turn, house.name, options.scale};
        const bool clear = !picture.isNull() && !(blocked && blocked(made))
                           && std::none_of(placed.begin(), placed.end(),
                                           [&](const BuildingItem& other) { return opaqueOverlap(made, other); });
        if (clear)
            placed.push_back(std::move(made));
        along += size.width() + options.gap + options.jitter * random.generateDouble();
    }
}

} // namespace

std::vector<BuildingItem> lineStreet(const PathItem& street, const std::vector<LiningHouse>& houses,
                                     const LiningOptions& options, const LiningBlocked& blocked)
{
    std::vector<BuildingItem> placed;
    if (houses.empty() || street.points.size() < 2)
        return placed;
    const CurveLine curve(street.shape->spans, street.loops());
    const double half = pathHalfWidth(street.style, false);
    QRandomGenerator random(options.seed);
    if (options.sides != StreetSides::Right)
        lineSide(curve, half, 1, houses, options, blocked, random, placed);
    if (options.sides != StreetSides::Left)
        lineSide(curve, half, -1, houses, options, blocked, random, placed);
    return placed;
}

} // namespace burgolan
