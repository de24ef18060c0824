#include "town/lining/street_lining.h"

#include "core/curve/curve_text.h"

#include <QRandomGenerator>

#include <cmath>
#include <map>
#include <numbers>

namespace burgolan {

namespace {

// The picture as 32-bit pixels with alpha, read a row at a time (building pictures are already).
QImage withAlpha(const QImage& picture)
{
    const QImage::Format format = picture.format();
    if (format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_ARGB32)
        return picture;
    return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Each house's picture at each turn, made once: a straight stretch turns every house alike, and
// the houses placed share their pixels.
class TurnedPictures {
public:
    TurnedPictures(const std::vector<LiningHouse>& houses, int scale) : houses_(houses), scale_(scale) {}
    QImage at(std::size_t house, const BuildingTurn& turn)
    {
        QImage& made = made_[{house, turn.degrees}];
        if (made.isNull())
            made = buildingPicture(houses_[house].original, turn, scale_);
        return made;
    }

private:
    const std::vector<LiningHouse>& houses_;
    int scale_;
    std::map<std::pair<std::size_t, int>, QImage> made_;
};

} // namespace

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
    if (both.isEmpty())
        return false;
    const QImage first = withAlpha(a.picture);
    const QImage second = withAlpha(b.picture);
    for (int y = both.top(); y <= both.bottom(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(first.constScanLine(y - a.topLeft.y())) - a.topLeft.x();
        const auto* rowB = reinterpret_cast<const QRgb*>(second.constScanLine(y - b.topLeft.y())) - b.topLeft.x();
        for (int x = both.left(); x <= both.right(); ++x)
            if (qAlpha(rowA[x]) != 0 && qAlpha(rowB[x]) != 0)
                return true;
    }
    return false;
}

namespace {

// One side of the street: +1 to the left of its direction on the page, -1 to the right.
void lineSide(const CurveLine& curve, double streetHalf, int side, const std::vector<LiningHouse>& houses,
              const LiningOptions& options, const LiningBlocked& blocked, QRandomGenerator& random,
              TurnedPictures& pictures, std::vector<BuildingItem>& placed)
{
    double along = options.gap / 2;
    const double length = curve.length();
    while (along < length) {
        const std::size_t index = random.bounded(quint32(houses.size()));
        const LiningHouse& house = houses[index];
        const QSize size = scaledSize(house.original.size(), options.scale);
        const double middle = along + size.width() / 2.0;
        if (middle + size.width() / 2.0 > length)
            break;
        const QPointF direction = curve.directionAt(middle);
        const QPointF left(direction.y(), -direction.x());
        const QPointF out = left * side;
        // Its bottom edge faces the street: its "down" points back at it.
        const BuildingTurn turn{facingTurn(-out), TurnDirection::Clockwise, false};
        const QImage picture = pictures.at(index, turn);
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
    TurnedPictures pictures(houses, options.scale);
    if (options.sides != StreetSides::Right)
        lineSide(curve, half, 1, houses, options, blocked, random, pictures, placed);
    if (options.sides != StreetSides::Left)
        lineSide(curve, half, -1, houses, options, blocked, random, pictures, placed);
    return placed;
}

} // namespace burgolan
