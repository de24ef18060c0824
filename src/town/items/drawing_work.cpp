#include "town/items/drawing_work.h"

#include <QLocale>

#include <algorithm>

namespace burgolan {

namespace {

// The honest towns that ask for most (model figures per town pixel):
// - 100,000 buildings on a 20000 x 20000 town: 0.7;
// - a town painted over four times with the largest brush (dabs a quarter of its width apart,
//   so a band of 61 pixels takes a dab every 15): 4 x 4258 / (61 x 15) = 18.6;
// - the densest grid (hexagons of cell 4) on the largest town: 29.
// The bound is twice the largest of them.
constexpr double kWorkPerTownPixel = 64;
// A tiny town still holds a few thousand items.
constexpr double kLeastCountedPixels = 1 << 20;

} // namespace

double drawingWork(const TownItem& item, QSize town)
{
    return std::visit([&](const auto& kind) { return kinds::drawingWork(kind, town); }, item);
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
