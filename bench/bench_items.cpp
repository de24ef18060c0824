// What a town's items cost as the town grows: a 20000 x 20000 town holding 100,000 scattered
// buildings, 500 labels and a river of 5,000 dabs against an 800 x 600 town holding 10 items,
// both new towns of one colour made as New Town makes them and drawn on through the document as
// the tools draw. Timed on each town: one step of dragging a selected building, the hit test of
// a click on a building, and undo plus redo of a scatter of 100 buildings. On the big town alone:
// saving it as a Burgolan town (writeOraFile) against saving it as PNG (Save Town's PNG save),
// and opening each file again (readOraFile against Open Town's PNG open), both files in one
// temporary folder. Information lines give the big town's resident memory before and after its
// items and what that makes per item, and the drag step of a building away from the river, whose
// dabs every redraw in the index cells it crosses looks at. Last, undo plus redo of bringing
// 1,000 of the big town's buildings to the front against the same on a town of its size holding
// only them. Then the same town made again with its buildings over 6 layers: saving and opening
// it against the one-layer town, hiding and showing the layer of 50,000 buildings against drawing
// their rectangles again, and a drag step against the one-layer town's. The ratios are the last
// lines.
#include "bench_buildings.h"
#include "bench_support.h"

#include "core/files/bmp/town_image.h"
#include "town/files/town_reader.h"
#include "town/files/town_writer.h"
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

// Steps of a drag: the selected building moves a pixel right, then back left, inside the step
// the press opened, as the select tool moves it at every pointer move.
class DragSteps {
public:
    DragSteps(Town& town, bool awayFromRiver)
        : document_(*town.document),
          building_(awayFromRiver ? town.awayBuilding : town.building),
          click_(awayFromRiver ? town.awayClick : town.click)
    {
        document_.beginEdit(QStringLiteral("Move"));
    }
    ~DragSteps()
    {
        if (dx_ < 0)
            document_.moveItems({building_}, QPoint(-1, 0), QStringLiteral("Move"));
        document_.endEdit();
    }
    bool found() const { return building_ != 0; }
    bool step()
    {
        const bool moved = document_.moveItems({building_}, QPoint(dx_, 0), QStringLiteral("Move"));
        dx_ = -dx_;
        return moved;
    }
    // After an even number of steps the building is back where it was, under its click.
    bool inPlace() const { return dx_ > 0 && document_.items().itemAt(click_) == building_; }

private:
    TownDocument& document_;
    ItemId building_;
    QPoint click_;
    int dx_ = 1;
};

void BM_DragStep(benchmark::State& state, Town& (*which)(), bool awayFromRiver)
{
    DragSteps steps(which(), awayFromRiver);
    if (!steps.found()) {
        state.SkipWithError("no building away from the river");
        return;
    }
    for (auto _ : state)
        if (!steps.step())
            state.SkipWithError("the building did not move");
    if (state.iterations() % 2 == 0 && !steps.inPlace())
        state.SkipWithError("the building did not come back where it was");
}
BENCHMARK_CAPTURE(BM_DragStep, small, &smallTown, false);
BENCHMARK_CAPTURE(BM_DragStep, big, &bigTown, false);
// Information: what the river's dabs add to a drag step next to it.
BENCHMARK_CAPTURE(BM_DragStep, big_away_from_river, &bigTown, true);

ItemId hitTest(const Town& town)
{
    const ItemId hit = town.document->items().itemAt(town.click);
    benchmark::DoNotOptimize(hit);
    return hit;
}

void BM_HitTest(benchmark::State& state, Town& (*which)())
{
    Town& town = which();
    ItemId hit = 0;
    for (auto _ : state)
        hit = hitTest(town);
    if (hit != town.building)
        state.SkipWithError("the click did not pick the building");
}
BENCHMARK_CAPTURE(BM_HitTest, small, &smallTown);
BENCHMARK_CAPTURE(BM_HitTest, big, &bigTown);

// A scatter drag of 100 buildings in a 600 x 450 area, as one step, to be undone and redone.
// The scatter is undone at the end, so the town goes on with its own items only.
class ScatterUndoRedo {
public:
    ScatterUndoRedo(Town& town, bool awayFromRiver)
        : document_(*town.document), area_(awayFromRiver ? town.awayScatterArea : town.scatterArea),
          before_(document_.items().count())
    {
        if (area_.isEmpty())
            return;
        QRandomGenerator random(99);
        document_.beginEdit(QStringLiteral("Scatter"));
        for (int k = 0; k < kScatterBuildings; ++k)
            stampAnywhere(document_, random, area_);
        document_.endEdit();
        placed_ = document_.items().count() == before_ + kScatterBuildings;
    }
    ~ScatterUndoRedo()
    {
        if (placed_)
            document_.undo();
    }
    // False when there is no scatter area away from the river or the scatter did not place.
    bool placed() const { return placed_; }
    bool step()
    {
        document_.undo();
        const bool out = document_.items().count() == before_;
        document_.redo();
        return out && document_.items().count() == before_ + kScatterBuildings;
    }

private:
    TownDocument& document_;
    QRect area_;
    std::size_t before_;
    bool placed_ = false;
};

void BM_UndoRedoScatter(benchmark::State& state, Town& (*which)(), bool awayFromRiver)
{
    ScatterUndoRedo scatter(which(), awayFromRiver);
    if (!scatter.placed()) {
        state.SkipWithError("no scatter placed");
        return;
    }
    for (auto _ : state)
        if (!scatter.step())
            state.SkipWithError("undo and redo did not take out and put back the scatter");
}
BENCHMARK_CAPTURE(BM_UndoRedoScatter, small, &smallTown, false);
BENCHMARK_CAPTURE(BM_UndoRedoScatter, big, &bigTown, false);
// Information: what the river's dabs add to undo and redo of a scatter beside it.
BENCHMARK_CAPTURE(BM_UndoRedoScatter, big_away_from_river, &bigTown, true);

constexpr int kRounds = 15;

// A timed run of `count` steps of one side; stops the program when a step fails.
template <typename Step>
auto runOf(int count, Step step)
{
    return [count, step] {
        for (int k = 0; k < count; ++k)
            if (!step()) {
                std::fprintf(stderr, "a step of the comparison failed\n");
                std::exit(1);
            }
    };
}

Paired compareDrags(bool awayFromRiver, Town& (*baseline)(), bool baselineAway)
{
    DragSteps ours(bigTown(), awayFromRiver);
    DragSteps theirs(baseline(), baselineAway);
    if (!ours.found() || !theirs.found())
        return {};
    constexpr int kSteps = 2000; // even: each run ends where it began
    return comparePaired(kRounds, runOf(kSteps, [&] { return ours.step(); }),
                         runOf(kSteps, [&] { return theirs.step(); }));
}

Paired compareHitTests()
{
    constexpr int kClicks = 20000;
    return comparePaired(kRounds, runOf(kClicks, [] { return hitTest(bigTown()) == bigTown().building; }),
                         runOf(kClicks, [] { return hitTest(smallTown()) == smallTown().building; }));
}

// Each run places its own scatter (untimed) and times undoing and redoing it, so both sides
// may be scatters on one town, and each is undone before the other side runs.
Paired compareScatters(bool awayFromRiver, Town& (*baseline)(), bool baselineAway)
{
    constexpr int kUndoRedos = 10;
    const auto side = [](Town& (*which)(), bool away) {
        return [which, away] {
            ScatterUndoRedo scatter(which(), away);
            if (!scatter.placed()) {
                std::fprintf(stderr, "no scatter placed\n");
                std::exit(1);
            }
            return secondsOf(runOf(kUndoRedos, [&] { return scatter.step(); }));
        };
    };
    return compareSelfTimed(kRounds, side(&bigTown, awayFromRiver), side(baseline, baselineAway));
}

// A reorder of 1,000 of the town's buildings to the front, taken back and made again; on the big
// town, and on a town of its size holding only those buildings, where they are the same items.
constexpr int kReordered = 1000;

class ReorderUndoRedo {
public:
    explicit ReorderUndoRedo(TownDocument& document, std::vector<ItemId> ids) : document_(document), ids_(std::move(ids))
    {
        document_.reorderItems(ids_, true, QStringLiteral("Bring to Front"));
        placed_ = document_.items().ids().back() == ids_.back();
    }
    ~ReorderUndoRedo()
    {
        if (placed_)
            document_.undo();
    }
    bool placed() const { return placed_; }
    bool step()
    {
        document_.undo();
        const bool back = document_.canRedo();
        document_.redo();
        return back && !document_.canRedo() && document_.items().topmost() == ids_.back();
    }

private:
    TownDocument& document_;
    std::vector<ItemId> ids_;
    bool placed_ = false;
};

// Every hundredth building of the big town, from the bottom of the order up.
std::vector<ItemId> reorderedBuildings()
{
    std::vector<ItemId> picked;
    const TownItems& items = bigTown().document->items();
    for (const ItemId id : items.ids()) {
        if (picked.size() < std::size_t(kReordered) && std::holds_alternative<BuildingItem>(*items.find(id))
            && id % 100 == 0)
            picked.push_back(id);
    }
    return picked;
}

// The same buildings alone on a new town of the big town's size.
std::unique_ptr<TownDocument> townOfOnly(const std::vector<ItemId>& ids, std::vector<ItemId>& added)
{
    auto document = std::make_unique<TownDocument>();
    std::optional<QImage> picture = createTownImage(kBig.width, kBig.height, kGround);
    if (!picture) {
        std::fprintf(stderr, "no memory for a second %d x %d town\n", kBig.width, kBig.height);
        std::exit(1);
    }
    document->replaceTown(std::move(*picture), {}, kGround);
    document->beginEdit(QStringLiteral("Paste"));
    for (const ItemId id : ids)
        if (document->addItem(*bigTown().document->items().find(id)))
            added.push_back(document->items().topmost());
    document->endEdit();
    return document;
}

Paired compareReorders()
{
    const std::vector<ItemId> ids = reorderedBuildings();
    std::vector<ItemId> alone;
    const std::unique_ptr<TownDocument> only = townOfOnly(ids, alone);
    if (ids.size() != std::size_t(kReordered) || alone.size() != ids.size()) {
        std::fprintf(stderr, "the reorder's buildings are not there\n");
        std::exit(1);
    }
    ReorderUndoRedo ours(*bigTown().document, ids);
    ReorderUndoRedo theirs(*only, alone);
    if (!ours.placed() || !theirs.placed()) {
        std::fprintf(stderr, "the reorder did not bring the buildings to the front\n");
        std::exit(1);
    }
    constexpr int kUndoRedos = 5;
    return comparePaired(kRounds, runOf(kUndoRedos, [&] { return ours.step(); }),
                         runOf(kUndoRedos, [&] { return theirs.step(); }));
}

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
    runPaired(state, comparison("save"), [&] { check(saveOra()); }, [&] { check(savePng()); });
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
    runPaired(state, comparison("open"), [&] { check(opensOra()); }, [&] { check(opensPng()); });
}
BENCHMARK(BM_OpenOraAndPng)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The big town made again, its buildings spread over 6 layers as they were scattered: the bottom
// one (with the river and the labels) keeps 50,000, the five above take 10,000 each.
constexpr int kLayers = 6;
constexpr int kCrowdedBuildings = 50'000;

struct LayeredTown {
    std::unique_ptr<Town> town;
    LayerId crowded = 0;
    std::vector<QRect> crowdedAreas; // every area of the crowded layer's buildings
};

LayeredTown& layeredTown()
{
    static LayeredTown layered = [] {
        LayeredTown made{makeTown(kBig), 0, {}};
        TownDocument& document = *made.town->document;
        std::vector<LayerId> layers{document.items().layers().front().id};
        for (int k = 1; k < kLayers; ++k) {
            document.apply(AddLayer{0, LayerLook{QStringLiteral("Layer %1").arg(k + 1)}, std::size_t(k)},
                           QStringLiteral("Add Layer"));
            layers.push_back(document.items().layers().back().id);
        }
        std::vector<ItemEdit> moves;
        int buildings = 0;
        for (const ItemId id : document.items().ids()) {
            const TownItem& item = *document.items().find(id);
            if (!std::holds_alternative<BuildingItem>(item))
                continue;
            if (buildings < kCrowdedBuildings) {
                const std::vector<QRect> areas = itemAreas(item);
                made.crowdedAreas.insert(made.crowdedAreas.end(), areas.begin(), areas.end());
            } else {
                moves.push_back(MoveToLayer{id, layers[std::size_t(1 + (buildings - kCrowdedBuildings) / 10'000)]});
            }
            ++buildings;
        }
        document.apply(std::move(moves), QStringLiteral("Move to Layer"));
        made.crowded = layers.front();
        if (document.items().layers().size() != std::size_t(kLayers) || buildings != kBig.buildings) {
            std::fprintf(stderr, "the layered town did not come out as planned\n");
            std::exit(1);
        }
        return made;
    }();
    return layered;
}

Paired compareLayeredDrags()
{
    DragSteps ours(*layeredTown().town, false);
    DragSteps theirs(bigTown(), false);
    if (!ours.found() || !theirs.found())
        return {};
    constexpr int kSteps = 2000;
    return comparePaired(kRounds, runOf(kSteps, [&] { return ours.step(); }), runOf(kSteps, [&] { return theirs.step(); }));
}

// Hiding the crowded layer and showing it again, against drawing the same rectangles again on the
// one-layer town twice, as an edit draws the rectangles it changed.
Paired compareHideShow()
{
    TownDocument& layered = *layeredTown().town->document;
    const LayerId crowded = layeredTown().crowded;
    LayerLook look = layered.items().findLayer(crowded)->look;
    const auto toggle = [&] {
        look.visible = !look.visible;
        return layered.apply(ChangeLayer{crowded, look}, QStringLiteral("Layer"));
    };
    TownDocument& plain = *bigTown().document;
    // The town's own pixels drawn again where they already are: what the edit's redraw does.
    QImage& pixels = const_cast<QImage&>(plain.image());
    const std::vector<QRect>& areas = layeredTown().crowdedAreas;
    return comparePaired(kRounds, runOf(2, toggle), runOf(2, [&] {
                             plain.items().redrawAll(pixels, areas);
                             return true;
                         }));
}

QString layeredPath() { return g_folder + QStringLiteral("/layered.ora"); }

bool saveLayered()
{
    const TownDocument& document = *layeredTown().town->document;
    QString error;
    return writeOraFile(layeredPath(), document.image(), document.items(), error);
}

bool opensLayered()
{
    QString error;
    const std::optional<OpenedOra> opened = readOraFile(layeredPath(), error);
    return opened && opened->notice.isEmpty() && opened->items.layers().size() == std::size_t(kLayers);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv); // fonts for the labels
    benchmark::Initialize(&argc, argv);
    QTemporaryDir folder(QStringLiteral("/tmp/burgolan-bench-XXXXXX"));
    g_folder = folder.path();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (!g_bigTownMade)
        return 0; // no benchmark of the big town was run
    const Paired hits = compareHitTests();
    const Paired scatters = compareScatters(false, &smallTown, false);
    const Paired drags = compareDrags(false, &smallTown, false);
    const Paired dragsAway = compareDrags(true, &bigTown, false);
    const Paired scattersAway = compareScatters(true, &bigTown, false);
    const Paired reorders = compareReorders();
    const Paired layeredDrags = compareLayeredDrags();
    const Paired hideShow = compareHideShow();
    const Paired layeredSaves = comparePaired(kRounds / 3, runOf(1, saveLayered), runOf(1, saveOra));
    const Paired layeredOpens = comparePaired(kRounds / 3, runOf(1, opensLayered), runOf(1, opensOra));

    const Town& big = bigTown();
    const auto megabytes = [](long long bytes) { return bytes / 1e6; };
    const long long pixels = 4LL * kBig.width * kBig.height;
    const std::size_t items = big.document->items().count();
    printInformation("%d x %d town, resident memory before its items %.1f MB, after its %zu items %.1f MB; "
                     "pixels alone %.1f MB; %.0f bytes per item",
                     kBig.width, kBig.height, megabytes(big.residentBeforeItems), items,
                     megabytes(big.residentAfterItems), megabytes(pixels),
                     double(big.residentAfterItems - big.residentBeforeItems) / double(items));
    const Town& small = smallTown();
    const auto yesNo = [](bool yes) { return yes ? "yes" : "no"; };
    printInformation("index cells shared with the river (%d dabs on %d x %d, %d on %d x %d): the dragged "
                     "building %s / %s, the scatter area %s / %s",
                     kBig.riverDabs, kBig.width, kBig.height, kSmall.riverDabs, kSmall.width, kSmall.height,
                     yesNo(sharesCellWithRiver(big, big.document->items().boundsOf(big.building).adjusted(-1, 0, 1, 0))),
                     yesNo(sharesCellWithRiver(small, small.document->items().boundsOf(small.building).adjusted(-1, 0, 1, 0))),
                     yesNo(sharesCellWithRiver(big, big.scatterArea)), yesNo(sharesCellWithRiver(small, small.scatterArea)));
    printInformationRatio("on 20000 x 20000, a building away from the river / one by it: drag step", dragsAway.ratio());
    printInformationRatio("on 20000 x 20000, away from the river / by it: undo + redo of a scatter", scattersAway.ratio());
    const Paired& save = comparison("save");
    const Paired& open = comparison("open");
    printInformation("%d x %d town saved: Burgolan town %.0f ms, %.1f MB; PNG %.0f ms, %.1f MB; "
                     "opened: Burgolan town %.0f ms, PNG %.0f ms",
                     kBig.width, kBig.height, save.oursMedian() * 1e3, QFileInfo(oraPath()).size() / 1e6,
                     save.baselineMedian() * 1e3, QFileInfo(pngPath()).size() / 1e6, open.oursMedian() * 1e3,
                     open.baselineMedian() * 1e3);

    printRatio("Burgolan town save / PNG save of the 20000x20000 town with 100,000 items (at most 1.3)", save.ratio());
    printRatio("Burgolan town open / PNG open of the 20000x20000 town with 100,000 items (at most 1.3)", open.ratio());
    printRatio("hit test of a click on a building, 20000x20000 with 100,000 items / 800x600 with 10", hits.ratio());
    printRatio("undo + redo of a 100-building scatter, 20000x20000 with 100,000 items / 800x600 with 10",
               scatters.ratio());
    printRatio("drag step of a selected building, 20000x20000 with 100,000 items / 800x600 with 10", drags.ratio());
    printInformation("undo + redo of bringing 1,000 buildings to the front: %.1f ms on the town of 100,000 items, "
                     "%.1f ms on a town of its size holding only them",
                     reorders.oursMedian() * 1e3 / 5, reorders.baselineMedian() * 1e3 / 5);
    printRatio("undo + redo of a reorder of 1,000 buildings, 20000x20000 with 100,000 items / the same size with only "
               "them (at most 1.5)",
               reorders.ratio());
    printInformation("hiding and showing the layer of 50,000 buildings: %.0f ms; drawing their rectangles again "
                     "twice: %.0f ms",
                     hideShow.oursMedian() * 1e3, hideShow.baselineMedian() * 1e3);
    printRatio("Burgolan town save, 6 layers / 1 layer, 20000x20000 with 100,000 items (at most 1.1)",
               layeredSaves.ratio());
    printRatio("Burgolan town open, 6 layers / 1 layer, 20000x20000 with 100,000 items (at most 1.1)",
               layeredOpens.ratio());
    printRatio("hide + show of the layer of 50,000 buildings / drawing the same rectangles again twice (at most 1.5)",
               hideShow.ratio());
    printRatio("drag step of a selected building, 100,000 items on 6 layers / on 1 (at most 1.2)", layeredDrags.ratio());
    return 0;
}
