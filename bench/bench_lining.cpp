// What lining a street costs. On the paths benchmark's 20000 x 20000 town with 100,000 buildings
// and its river: Line the Street on both sides of a 5,000-pixel street laid across the river
// through open ground (about 200 houses, each turned to face it and checked against the river and
// the buildings near it, placed as one step) against stamping the same houses one by one, each a
// step of its own; and stamping a building at 250 % against the same stamp at 100 %, per pixel
// drawn. The ratios are the last lines, the stamp's last of all.
#include "bench_support.h"
#include "river_town.h"

#include "town/items/item_edit.h"
#include "town/lining/lining_obstacles.h"
#include "town/lining/street_lining.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace burgolan;
using namespace burgolan::bench;

namespace {

constexpr int kRounds = 9;
constexpr int kStamps = 100; // stamps of one step in the scale comparison

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

// The bitmaps of the buildings the town was scattered with, as read (magenta not yet keyed).
std::vector<LiningHouse> houses()
{
    std::vector<LiningHouse> read;
    for (const char* name : {"cottage1", "house1", "house3", "house6", "barn", "stable"}) {
        const QImage bitmap(QStringLiteral(BURGOLAN_SOURCE_DIR "/data/townfile/Color/%1.bmp").arg(name));
        if (bitmap.isNull())
            fail("a building bitmap was not read");
        read.push_back({bitmap.convertToFormat(QImage::Format_RGB32), QString::fromLatin1(name)});
    }
    return read;
}

// A straight street 5,000 pixels long across the river where the river runs straight down the
// town (a sixth of the way down, at x = 13000), with the buildings that stood where its houses go taken away (a street laid through fields).
ItemId layStreet(RiverTown& town)
{
    TownDocument& document = *town.document;
    const QRect corridor(10500, 1547, 5000, 240);
    std::vector<ItemId> inTheWay;
    for (const ItemId id : document.items().itemsOfLayerNear(kFirstLayer, corridor))
        if (std::holds_alternative<BuildingItem>(*document.items().find(id)))
            inTheWay.push_back(id);
    if (!document.removeItems(inTheWay, QStringLiteral("Delete")))
        fail("the buildings in the street's way were not taken away");
    PathItem street;
    street.points = {{10500, 1667}, {15500, 1667}};
    street.style.width = 20;
    const ItemId id = document.addItem(reshaped(std::move(street)), QStringLiteral("Path"));
    if (id == 0)
        fail("the street was not laid");
    return id;
}

// Undoes the steps the last run left, before every run.
struct Undoer {
    TownDocument& document;
    int steps = 0;
    void operator()()
    {
        for (; steps > 0; --steps)
            document.undo();
    }
};

struct LiningFigures {
    Paired paired;
    std::size_t houses = 0;
};

LiningFigures compareLining(RiverTown& town, ItemId streetId)
{
    TownDocument& document = *town.document;
    const PathItem street = std::get<PathItem>(*document.items().find(streetId));
    const std::vector<LiningHouse> list = houses();
    LiningOptions options;
    options.seed = 1871;
    const LiningBlocked blocked = [&](const BuildingItem& house) {
        return liningBlocked(document.items(), streetId, house);
    };
    const std::vector<BuildingItem> placed = lineStreet(street, list, options, blocked);
    if (placed.size() < 150)
        fail("the street was lined with too few houses");
    Undoer undo{document};
    LiningFigures figures;
    figures.houses = placed.size();
    figures.paired = comparePaired(
        kRounds,
        [&] {
            std::vector<ItemEdit> edits;
            for (BuildingItem& house : lineStreet(street, list, options, blocked))
                edits.emplace_back(AddItem{0, TownItem(std::move(house)), OrderPlace::top(), 0});
            if (edits.size() != placed.size() || !document.apply(std::move(edits), QStringLiteral("Line the Street")))
                fail("the lining did not place its houses");
            undo.steps = 1;
        },
        [&] {
            for (const BuildingItem& house : placed)
                if (document.addItem(house, QStringLiteral("Stamp")) == 0)
                    fail("a stamp was not drawn");
            undo.steps = int(placed.size());
        },
        undo);
    undo();
    return figures;
}

struct ScaleFigures {
    Paired paired;
    double pixelsLarge = 0;
    double pixelsFull = 0;
};

// kStamps stamps of one building at spots across the town, as one step, at 250 % and at 100 %.
ScaleFigures compareScaledStamp(RiverTown& town)
{
    TownDocument& document = *town.document;
    const QImage bitmap = houses()[3].original; // the merchant's house
    const QImage large = buildingPicture(bitmap, {}, 250);
    const QImage full = buildingPicture(bitmap, {}, kFullScale);
    if (large.isNull() || full.isNull())
        fail("the stamped building was not made");
    QRandomGenerator random(1871);
    std::vector<QPoint> spots;
    for (int k = 0; k < kStamps; ++k)
        spots.emplace_back(random.bounded(1000, 19000 - large.width()), random.bounded(1000, 19000 - large.height()));
    const auto stamps = [&](const QImage& picture, int scale) {
        return [&, scale] {
            document.beginEdit(QStringLiteral("Stamp"));
            for (const QPoint at : spots)
                stampPicture(document, at, picture, BuildingSource{bitmap, {}, QStringLiteral("Merchant's House")}, scale);
            document.endEdit();
        };
    };
    Undoer undo{document};
    ScaleFigures figures;
    figures.paired = comparePaired(kRounds, [&] { stamps(large, 250)(); undo.steps = 1; },
                                   [&] { stamps(full, kFullScale)(); undo.steps = 1; }, undo);
    undo();
    figures.pixelsLarge = double(large.width()) * large.height();
    figures.pixelsFull = double(full.width()) * full.height();
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const std::unique_ptr<RiverTown> big = makeTown(kBig);
    const ItemId street = layStreet(*big);
    const LiningFigures lining = compareLining(*big, street);
    const ScaleFigures scaled = compareScaledStamp(*big);

    printInformation("lining both sides of the street with %zu houses: %.3f ms; stamping them one by one: %.3f ms",
                     lining.houses, lining.paired.oursMedian() * 1e3, lining.paired.baselineMedian() * 1e3);
    printInformation("%d stamps at 250 %%: %.3f ms (%.0f pixels each); at 100 %%: %.3f ms (%.0f pixels each)", kStamps,
                     scaled.paired.oursMedian() * 1e3, scaled.pixelsLarge, scaled.paired.baselineMedian() * 1e3,
                     scaled.pixelsFull);
    printRatio("Line the Street, both sides of a 5,000-pixel street (about 200 houses), 20000x20000 with 100,000 "
               "buildings / stamping the same houses one by one (at most 1.5)",
               lining.paired.ratio());
    // Time per pixel drawn: each pair's ratio of times, times the pixels at 100 % over those at 250 %.
    printRatio("stamp at 250 % / the same stamp at 100 %, per pixel drawn (at most 1.5)",
               scaled.paired.ratio() * scaled.pixelsFull / scaled.pixelsLarge);
    return 0;
}
