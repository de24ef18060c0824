#include "town/items/drawing_work.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace burgolan {

namespace {

// Measured with TownItems::addAll on a 4000 x 4000 town of one colour (RelWithDebInfo):
// - a dab of radius r: 42 ns (r = 0), 210 (1), 970 (5), 1920 (15), 2320 ns (30); most of it goes
//   row by row, so a dab costs a little for itself, more for each row and a little per pixel;
// - a building or label picture: 600 ns for 8 x 8, 2800 for 60 x 60, 166 us for 1000 x 1000;
// - a grid: the whole town composed band by band, 2.3 to 4.6 ns a town pixel for squares of any
//   cell, and for hexagons 4.1 (cell 16) up to 27.5 ns (cell 4), their lines growing as 1/cell^2.
constexpr double kItemWork = 1000;
constexpr double kPicturePixelWork = 0.5;
constexpr double kDabWork = 50;
constexpr double kDabRowWork = 60;
constexpr double kDabPixelWork = 0.2;
constexpr double kGridPixelWork = 4;
constexpr double kGridLineWork = 400; // per town pixel, over the cell's side squared

// The honest towns that ask for most (model figures per town pixel):
// - 100,000 buildings on a 20000 x 20000 town: 0.7;
// - a town painted over four times with the largest brush (dabs a quarter of its width apart,
//   so a band of 61 pixels takes a dab every 15): 4 x 4258 / (61 x 15) = 18.6;
// - the densest grid (hexagons of cell 4) on the largest town: 29.
// The bound is twice the largest of them.
constexpr double kWorkPerTownPixel = 64;
// A tiny town still holds a few thousand items.
constexpr double kLeastCountedPixels = 1 << 20;

double clippedArea(const QRect& rect, QSize town)
{
    const QRect inside = rect & QRect(QPoint(0, 0), town);
    return inside.isEmpty() ? 0.0 : double(inside.width()) * inside.height();
}

double pictureWork(const QImage& picture, QPoint at, QSize town)
{
    return kItemWork + kPicturePixelWork * clippedArea(QRect(at, picture.size()), town);
}

double strokeWork(const StrokeItem& stroke, QSize town)
{
    const double side = 2 * std::ceil(std::max(0.0, stroke.radius)) + 1;
    const double inTown = kDabWork + kDabRowWork * side + kDabPixelWork * side * side;
    const QRectF reach = QRectF(QPointF(0, 0), QSizeF(town)).adjusted(-side, -side, side, side);
    double work = kItemWork;
    for (const QPointF& dab : stroke.dabs)
        work += reach.contains(dab) ? inTown : kDabWork;
    return work;
}

double gridWork(const GridItem& grid)
{
    const double cell = std::max(1, grid.look.geometry.cell);
    return kItemWork + double(grid.town.width()) * grid.town.height() * (kGridPixelWork + kGridLineWork / (cell * cell));
}

} // namespace

double drawingWork(const TownItem& item, QSize town)
{
    if (const auto* building = std::get_if<BuildingItem>(&item))
        return pictureWork(building->picture, building->topLeft, town);
    if (const auto* label = std::get_if<LabelItem>(&item))
        return pictureWork(label->sheet, label->sheetTopLeft, town);
    if (const auto* stroke = std::get_if<StrokeItem>(&item))
        return strokeWork(*stroke, town);
    return gridWork(std::get<GridItem>(item));
}

double drawingWorkBound(QSize town)
{
    return kWorkPerTownPixel * std::max(kLeastCountedPixels, double(town.width()) * town.height());
}

std::optional<QString> drawingWorkRefusal(const std::vector<TownItem>& items, QSize town)
{
    const double bound = drawingWorkBound(town);
    double spent = 0;
    for (const TownItem& item : items) {
        spent += drawingWork(item, town);
        if (spent > bound)
            return QStringLiteral("its %1 items ask for more drawing than a town of %2 x %3 pixels can honestly hold "
                                  "(more than %4 seconds of it)")
                .arg(QLocale(QLocale::English).toString(qulonglong(items.size())))
                .arg(town.width())
                .arg(town.height())
                .arg(QLocale::c().toString(bound / 1e9, 'f', 1));
    }
    return std::nullopt;
}

} // namespace burgolan
