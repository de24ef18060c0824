// What a town's items cost as the town grows: a 20000 x 20000 town holding 100,000 scattered
// buildings, 500 labels and a river of 5,000 dabs against an 800 x 600 town holding 10 items,
// both new towns of one colour made as New Town makes them and drawn on through the document as
// the tools draw. Timed on each town: one step of dragging a selected building, the hit test of
// a click on a building, and undo plus redo of a scatter of 100 buildings. On the big town alone:
// saving it as a Burgolan town (writeOraFile) against saving it as PNG (Save Town's PNG save),
// and opening each file again (readOraFile against Open Town's PNG open), both files in one
// temporary folder. Information lines give the big town's resident memory before and after its
// items and what that makes per item, and the drag step of a building away from the river, whose
// dabs every redraw in the index cells it crosses looks at. The ratios are the last lines, the
// drag step's last.
#include "bench_buildings.h"
#include "bench_support.h"
#include "ratio_reporter.h"

#include "core/files/bmp/town_image.h"
#include "core/files/town_reader.h"
#include "core/files/town_writer.h"
#include "town/drawing_style.h"
#include "town/town_document.h"
#include "town/town_file/ora_file.h"
#include "town/town_painter.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

using namespace burgolan;
using namespace burgolan::bench;

namespace {

constexpr QRgb kGround = 0xFFF0E8D4;
constexpr int kScatterBuildings = 100;
constexpr double kRiverRadius = 12;
// Dabs along the river are this far apart down the town, as a brush drag leaves them.
constexpr double kDabSpacing = 4;

// How a town is filled: every count is of items of its own.
struct TownPlan {
    int width;
    int height;
    int buildings;
    int labels;
    int riverDabs;
};

constexpr TownPlan kBig{20000, 20000, 100000, 500, 5000};
constexpr TownPlan kSmall{800, 600, 7, 2, 150};

struct Town {
    std::unique_ptr<TownDocument> document = std::make_unique<TownDocument>();
    // A click on a building: its pixel, and the building it picks.
    QPoint click;
    ItemId building = 0;
    // The same away from the river: no index cell of the building holds any of the river.
    QPoint awayClick;
    ItemId awayBuilding = 0;
    ItemId river = 0;
    // Where the timed scatter lands: the same size on both towns.
    QRect scatterArea;
    QRect awayScatterArea; // the same size, in no index cell of the river (empty when none is)
    long long residentBeforeItems = 0;
    long long residentAfterItems = 0;
};

// A river from the top edge to the bottom one, winding, one dab every kDabSpacing rows.
std::vector<QPointF> riverDabs(const TownPlan& plan, QRandomGenerator& random)
{
    std::vector<QPointF> dabs;
    dabs.reserve(std::size_t(plan.riverDabs));
    const double x0 = plan.width * (0.3 + 0.4 * random.generateDouble());
    const double swing = plan.width * 0.1;
    const double period = plan.height / 5.0;
    for (int k = 0; k < plan.riverDabs; ++k) {
        const double y = k * kDabSpacing;
        dabs.emplace_back(x0 + swing * std::sin(y / period * 2 * M_PI) + random.bounded(3) - 1, y);
    }
    return dabs;
}

void stampAnywhere(TownDocument& document, QRandomGenerator& random, const QRect& area)
{
    const std::vector<QImage>& pictures = buildingPictures();
    const QImage& picture = pictures[random.bounded(int(pictures.size()))];
    const QPoint at(area.left() + random.bounded(area.width() - picture.width()),
                    area.top() + random.bounded(area.height() - picture.height()));
    stampPicture(document, at, picture);
}

// Whether `area` lies in an index cell that lists the river: a redraw there looks at every dab.
bool sharesCellWithRiver(const Town& town, const QRect& area)
{
    const TownDocument& document = *town.document;
    const TownItem* river = document.items().find(town.river);
    if (!river)
        return false;
    const QRect inside = area & document.image().rect();
    const auto cells = [](const QRect& r) {
        return QRect(QPoint(r.left() / ItemIndex::kCell, r.top() / ItemIndex::kCell),
                     QPoint(r.right() / ItemIndex::kCell, r.bottom() / ItemIndex::kCell));
    };
    for (const QRect& part : itemAreas(*river)) {
        const QRect clipped = part & document.image().rect();
        if (!clipped.isEmpty() && cells(clipped).intersects(cells(inside)))
            return true;
    }
    return false;
}

// A new town of one colour as New Town makes it, then its items as the tools add them: the
// river as one brush stroke, the buildings in scatter drags of 100, each label a step of its own.
std::unique_ptr<Town> makeTown(const TownPlan& plan)
{
    auto town = std::make_unique<Town>();
    TownDocument& document = *town->document;
    std::optional<QImage> picture = createTownImage(plan.width, plan.height, kGround);
    if (!picture) {
        std::fprintf(stderr, "no memory for a %d x %d town\n", plan.width, plan.height);
        std::exit(1);
    }
    document.replaceTown(std::move(*picture), {}, kGround);
    town->residentBeforeItems = residentBytes();

    QRandomGenerator random(1871);
    const QRect whole(0, 0, plan.width, plan.height);
    document.beginEdit(QStringLiteral("Brush Stroke"));
    paintDabs(document, riverDabs(plan, random), kRiverRadius, QColor(40, 70, 120), QColor(111, 168, 214));
    document.endEdit();
    town->river = document.items().topmost();

    // The building whose middle is clicked: one from the middle of the order.
    const int clickedIndex = plan.buildings / 2;
    for (int k = 0; k < plan.buildings; ++k) {
        if (k % kScatterBuildings == 0)
            document.beginEdit(QStringLiteral("Scatter"));
        stampAnywhere(document, random, whole);
        if (k == clickedIndex) {
            const auto& building = std::get<BuildingItem>(*document.items().find(document.items().topmost()));
            town->click = building.topLeft + QPoint(building.picture.width() / 2, building.picture.height() / 2);
        }
        if (k % kScatterBuildings == kScatterBuildings - 1 || k == plan.buildings - 1)
            document.endEdit();
    }

    TextStyle style;
    style.HaloWidth = 1;
    for (int k = 0; k < plan.labels; ++k) {
        document.beginEdit(QStringLiteral("Label"));
        const QPointF at(random.bounded(plan.width - 120), random.bounded(plan.height - 20));
        printLabel(document, at, QStringLiteral("Mill Lane %1").arg(k + 1), style, Qt::black);
        document.endEdit();
    }
    town->residentAfterItems = residentBytes();

    const std::size_t expected = std::size_t(plan.buildings + plan.labels + 1);
    town->building = document.items().itemAt(town->click);
    const TownItem* clicked = document.items().find(town->building);
    if (document.items().count() != expected || !clicked || !std::holds_alternative<BuildingItem>(*clicked)) {
        std::fprintf(stderr, "the %d x %d town did not come out as planned (%zu items)\n", plan.width, plan.height,
                     document.items().count());
        std::exit(1);
    }
    // Buildings from the middle of the order on, the first one clear of the river's cells.
    for (ItemId id = town->building; id <= document.items().topmost() && town->awayBuilding == 0; ++id) {
        const auto* building = std::get_if<BuildingItem>(document.items().find(id));
        if (!building)
            continue;
        const QRect frame(building->topLeft, building->picture.size());
        const QPoint middle = frame.center();
        if (!sharesCellWithRiver(*town, frame.adjusted(-1, 0, 1, 0)) && document.items().itemAt(middle) == id) {
            town->awayClick = middle;
            town->awayBuilding = id;
        }
    }
    const QSize scatter(600, 450);
    town->scatterArea = QRect(QPoint(plan.width / 2, plan.height / 2) - QPoint(scatter.width() / 2, scatter.height() / 2),
                              scatter);
    for (int k = 1; k < 8 && town->awayScatterArea.isEmpty(); ++k) {
        const QRect area = town->scatterArea.translated(plan.width * k / 8 - plan.width / 2, 0) & whole;
        if (area.size() == scatter && !sharesCellWithRiver(*town, area))
            town->awayScatterArea = area;
    }
    return town;
}

bool g_bigTownMade = false;

Town& bigTown()
{
    static const std::unique_ptr<Town> town = makeTown(kBig);
    g_bigTownMade = true;
    return *town;
}

Town& smallTown()
{
    static const std::unique_ptr<Town> town = makeTown(kSmall);
    return *town;
}

// One step of a drag: the selected building moves a pixel right, then back left, inside the
// step the press opened, as the select tool moves it at every pointer move.
void BM_DragStep(benchmark::State& state, Town& (*which)(), bool awayFromRiver)
{
    Town& town = which();
    TownDocument& document = *town.document;
    const ItemId building = awayFromRiver ? town.awayBuilding : town.building;
    const QPoint click = awayFromRiver ? town.awayClick : town.click;
    if (building == 0) {
        state.SkipWithError("no building away from the river");
        return;
    }
    const std::vector<ItemId> selected{building};
    document.beginEdit(QStringLiteral("Move"));
    int dx = 1;
    for (auto _ : state) {
        if (!document.moveItems(selected, QPoint(dx, 0), QStringLiteral("Move")))
            state.SkipWithError("the building did not move");
        dx = -dx;
    }
    if (dx < 0)
        document.moveItems(selected, QPoint(-1, 0), QStringLiteral("Move"));
    document.endEdit();
    if (document.items().itemAt(click) != building)
        state.SkipWithError("the building did not come back where it was");
}
BENCHMARK_CAPTURE(BM_DragStep, small, &smallTown, false)->MinTime(1.0);
BENCHMARK_CAPTURE(BM_DragStep, big, &bigTown, false)->MinTime(1.0);
// Information: what the river's dabs add to a drag step next to it.
BENCHMARK_CAPTURE(BM_DragStep, big_away_from_river, &bigTown, true)->MinTime(1.0);

void BM_HitTest(benchmark::State& state, Town& (*which)())
{
    Town& town = which();
    const TownItems& items = town.document->items();
    ItemId hit = 0;
    for (auto _ : state) {
        hit = items.itemAt(town.click);
        benchmark::DoNotOptimize(hit);
    }
    if (hit != town.building)
        state.SkipWithError("the click did not pick the building");
}
BENCHMARK_CAPTURE(BM_HitTest, small, &smallTown)->MinTime(0.5);
BENCHMARK_CAPTURE(BM_HitTest, big, &bigTown)->MinTime(0.5);

// A scatter drag of 100 buildings in a 600 x 450 area, as one step; undone and redone. The
// scatter is undone at the end, so the town goes on with its own items only.
void BM_UndoRedoScatter(benchmark::State& state, Town& (*which)(), bool awayFromRiver)
{
    Town& town = which();
    TownDocument& document = *town.document;
    const QRect area = awayFromRiver ? town.awayScatterArea : town.scatterArea;
    if (area.isEmpty()) {
        state.SkipWithError("no scatter area away from the river");
        return;
    }
    const std::size_t before = document.items().count();
    QRandomGenerator random(99);
    document.beginEdit(QStringLiteral("Scatter"));
    for (int k = 0; k < kScatterBuildings; ++k)
        stampAnywhere(document, random, area);
    document.endEdit();
    if (document.items().count() != before + kScatterBuildings)
        state.SkipWithError("the scatter did not add its buildings");
    for (auto _ : state) {
        document.undo();
        document.redo();
    }
    const std::size_t redone = document.items().count();
    document.undo();
    if (redone != before + kScatterBuildings || document.items().count() != before)
        state.SkipWithError("undo and redo did not take out and put back the scatter");
}
BENCHMARK_CAPTURE(BM_UndoRedoScatter, small, &smallTown, false)->MinTime(1.0);
BENCHMARK_CAPTURE(BM_UndoRedoScatter, big, &bigTown, false)->MinTime(1.0);
// Information: what the river's dabs add to undo and redo of a scatter beside it.
BENCHMARK_CAPTURE(BM_UndoRedoScatter, big_away_from_river, &bigTown, true)->MinTime(1.0);

QString g_folder;
QString oraPath() { return g_folder + QStringLiteral("/town.ora"); }
QString pngPath() { return g_folder + QStringLiteral("/town.png"); }

bool saveOra()
{
    const TownDocument& document = *bigTown().document;
    QString error;
    if (writeOraFile(oraPath(), document.image(), document.items(), error))
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return false;
}

bool savePng()
{
    QString error;
    if (saveTownFile(pngPath(), bigTown().document->image(), &error))
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return false;
}

// Memory this machine has never handed out costs far more on its first touch (a virtual
// machine's host backs it then) than memory handed out before. Both sides of the file
// comparisons get memory that was touched once: three towns' worth, touched and let go.
void warmMemory()
{
    static bool warm = false;
    if (warm)
        return;
    warm = true;
    std::vector<QImage> towns;
    for (int k = 0; k < 3; ++k)
        if (auto town = createTownImage(kBig.width, kBig.height, qRgb(1, 2, 3)))
            towns.push_back(std::move(*town));
}

void BM_SaveOraAndPng(benchmark::State& state)
{
    bigTown();
    warmMemory();
    const auto check = [&state](bool saved) {
        if (!saved)
            state.SkipWithError("save failed");
    };
    runAlternating(state, "png save", [&] { check(savePng()); }, "ora save", [&] { check(saveOra()); });
}
BENCHMARK(BM_SaveOraAndPng)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

bool opensOra()
{
    QString error;
    const std::optional<OpenedOra> opened = readOraFile(oraPath(), error);
    return opened && opened->notice.isEmpty();
}

bool opensPng()
{
    return readTownFile(pngPath()).ok();
}

void BM_OpenOraAndPng(benchmark::State& state)
{
    const TownDocument& document = *bigTown().document;
    warmMemory();
    if ((!QFileInfo::exists(oraPath()) && !saveOra()) || (!QFileInfo::exists(pngPath()) && !savePng())) {
        state.SkipWithError("the files could not be written");
        return;
    }
    // Each file must give the town back, the Burgolan town with every item, before its time counts.
    {
        QString error;
        const std::optional<OpenedOra> ora = readOraFile(oraPath(), error);
        if (!ora || !ora->notice.isEmpty() || ora->items.count() != document.items().count()
            || ora->town != document.image()) {
            state.SkipWithError("the Burgolan town does not open as it was saved");
            return;
        }
    }
    {
        const TownReadResult png = readTownFile(pngPath());
        if (!png.ok() || *png.image != document.image()) {
            state.SkipWithError("the PNG does not open as it was saved");
            return;
        }
    }
    const auto check = [&state](bool opened) {
        if (!opened)
            state.SkipWithError("open failed");
    };
    runAlternating(state, "png open", [&] { check(opensPng()); }, "ora open", [&] { check(opensOra()); });
}
BENCHMARK(BM_OpenOraAndPng)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv); // fonts for the labels
    benchmark::Initialize(&argc, argv);
    QTemporaryDir folder(QStringLiteral("/tmp/burgolan-bench-XXXXXX"));
    g_folder = folder.path();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    if (!g_bigTownMade)
        return 0; // no benchmark of the big town was run
    const Town& big = bigTown();
    const auto megabytes = [](long long bytes) { return bytes / 1e6; };
    const long long pixels = 4LL * kBig.width * kBig.height;
    const std::size_t items = big.document->items().count();
    std::printf("information: %d x %d town, resident memory before its items %.1f MB, after its %zu items %.1f MB; "
                "pixels alone %.1f MB; %.0f bytes per item\n",
                kBig.width, kBig.height, megabytes(big.residentBeforeItems), items,
                megabytes(big.residentAfterItems), megabytes(pixels),
                double(big.residentAfterItems - big.residentBeforeItems) / double(items));
    const Town& small = smallTown();
    const auto yesNo = [](bool yes) { return yes ? "yes" : "no"; };
    std::printf("information: index cells shared with the river (%d dabs on %d x %d, %d on %d x %d): the dragged "
                "building %s / %s, the scatter area %s / %s; a building away from it on %d x %d: drag step %.2f us "
                "against %.2f us by the river, undo + redo of a scatter %.2f ms against %.2f ms by the river\n",
                kBig.riverDabs, kBig.width, kBig.height, kSmall.riverDabs, kSmall.width, kSmall.height,
                yesNo(sharesCellWithRiver(big, big.document->items().boundsOf(big.building).adjusted(-1, 0, 1, 0))),
                yesNo(sharesCellWithRiver(small, small.document->items().boundsOf(small.building).adjusted(-1, 0, 1, 0))),
                yesNo(sharesCellWithRiver(big, big.scatterArea)), yesNo(sharesCellWithRiver(small, small.scatterArea)),
                kBig.width, kBig.height, reporter.time("BM_DragStep/big_away_from_river/min_time:1.000") * 1e-3,
                reporter.time("BM_DragStep/big/min_time:1.000") * 1e-3,
                reporter.time("BM_UndoRedoScatter/big_away_from_river/min_time:1.000") * 1e-6,
                reporter.time("BM_UndoRedoScatter/big/min_time:1.000") * 1e-6);
    std::printf("information: %d x %d town saved: Burgolan town %.0f ms, %.1f MB; PNG %.0f ms, %.1f MB; "
                "opened: Burgolan town %.0f ms, PNG %.0f ms\n",
                kBig.width, kBig.height, medianTime("ora save") * 1e3, QFileInfo(oraPath()).size() / 1e6,
                medianTime("png save") * 1e3, QFileInfo(pngPath()).size() / 1e6, medianTime("ora open") * 1e3,
                medianTime("png open") * 1e3);

    std::printf("Burgolan town save / PNG save of the 20000x20000 town with 100,000 items (at most 1.3): %.3f\n",
                ratio("ora save", "png save"));
    std::printf("Burgolan town open / PNG open of the 20000x20000 town with 100,000 items (at most 1.3): %.3f\n",
                ratio("ora open", "png open"));
    reporter.printRatio("hit test of a click on a building, 20000x20000 with 100,000 items / 800x600 with 10",
                        "BM_HitTest/big/min_time:0.500", "BM_HitTest/small/min_time:0.500");
    reporter.printRatio("undo + redo of a 100-building scatter, 20000x20000 with 100,000 items / 800x600 with 10",
                        "BM_UndoRedoScatter/big/min_time:1.000", "BM_UndoRedoScatter/small/min_time:1.000");
    reporter.printRatio("drag step of a selected building, 20000x20000 with 100,000 items / 800x600 with 10",
                        "BM_DragStep/big/min_time:1.000", "BM_DragStep/small/min_time:1.000");
    return 0;
}
