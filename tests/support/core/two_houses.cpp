#include "support/core/two_houses.h"

#include "town/town_document.h"
#include "town/town_painter.h"

namespace burgolan::test {

namespace {

ItemId placeHouse(TownDocument& document, QPoint at, QRgb colour)
{
    QImage bitmap(20, 16, QImage::Format_RGB32);
    bitmap.fill(colour);
    stampPicture(document, at, turnedBuildingPicture(bitmap, {}), BuildingSource{bitmap, {}, {}});
    return document.items().topmost();
}

} // namespace

TwoHouses placeTwoHouses(TownDocument& document)
{
    QImage town(300, 200, QImage::Format_RGB32);
    town.fill(kGround);
    document.replaceTown(std::move(town), {}, kGround);
    TwoHouses houses;
    houses.red = placeHouse(document, QPoint(40, 40), kRed);
    houses.blue = placeHouse(document, QPoint(50, 50), kBlue);
    return houses;
}

} // namespace burgolan::test
