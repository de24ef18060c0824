// What labels cost. On the paths benchmark's 20000 x 20000 town with 100,000 buildings and its
// 1,000-point river 300 pixels wide: a label of 30 letters set along the river against the same
// label lettered straight; one step of moving the river with a label following it against one
// step of moving the same river followed by none (both lie in the same town); and one step of
// an eraser drag over the river against the same step on the 800 x 600 town with a 10-point
// river. The ratios are the last lines, the eraser's last of all.
#include "bench_support.h"
#include "river_town.h"

#include "town/erasing/paint_eraser.h"
#include "town/items/following_labels.h"
#include "town/items/item_edit.h"
#include "town/items/label_lettering.h"

#include <QGuiApplication>

#include <chrono>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace burgolan;
using namespace burgolan::bench;

namespace {

constexpr int kRounds = 15;
// A move step draws the whole river again: fewer rounds keep the run short.
constexpr int kMoveRounds = 7;
const QString kText = QStringLiteral("The River Wendle past the Mill"); // 30 letters

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

template <typename Step>
auto runOf(int count, Step step)
{
    return [count, step]() mutable {
        for (int k = 0; k < count; ++k)
            if (!step())
                fail("a step of the comparison failed");
    };
}

const PathItem& pathOf(const RiverTown& town)
{
    return std::get<PathItem>(*town.document->items().find(town.path));
}

LabelItem straightLabel(const RiverTown& town)
{
    TextStyle style;
    style.HaloWidth = 2;
    std::optional<LabelItem> label =
        letteredLabel(town.document->size(), QPointF(200, 200), kText, style, QColor(30, 30, 90));
    if (!label)
        fail("the label was not lettered");
    return *label;
}

// The label set along the river about its middle, as Text Along Path sets it: the curve taken
// from the path, then the letters laid along it.
std::optional<LabelItem> alongRiver(const RiverTown& town, const LabelItem& straight, double centre)
{
    LabelItem label = straight;
    label.curve = curveOf(pathOf(town), centre, CurveSide::Centre, 0);
    return letteredAgain(town.document->size(), label);
}

double middleOf(const RiverTown& town)
{
    return CurveLine(pathOf(town).shape->spans).length() / 2;
}

Paired compareLettering(const RiverTown& town)
{
    const LabelItem straight = straightLabel(town);
    TextStyle style;
    style.HaloWidth = 2;
    const QSize size = town.document->size();
    const double centre = middleOf(town);
    if (!alongRiver(town, straight, centre))
        fail("the label was not lettered along the river");
    return comparePaired(kRounds, runOf(10, [&] { return alongRiver(town, straight, centre).has_value(); }), runOf(10, [&] {
                             return letteredLabel(size, straight.topLeft, kText, style, straight.ink).has_value();
                         }));
}

// Working out the label's curve alone (the river's 1,000 points made into one smooth line),
// which every lettering along it does once, against the straight lettering.
Paired compareCurveAlone(const RiverTown& town)
{
    const LabelItem straight = straightLabel(town);
    const LabelCurve curve = curveOf(pathOf(town), middleOf(town), CurveSide::Centre, 0);
    TextStyle style;
    style.HaloWidth = 2;
    const QSize size = town.document->size();
    return comparePaired(kRounds, runOf(10, [&] { return !labelCurveLine(curve).empty(); }), runOf(10, [&] {
                             return letteredLabel(size, straight.topLeft, kText, style, straight.ink).has_value();
                         }));
}

// A second river on the same line as the first, and a label following the first: moving either
// river draws the same pixels again, the first carrying its label with it.
struct Rivers {
    ItemId followed = 0;
    ItemId alone = 0;
    ItemId label = 0;
};

Rivers addFollowingLabel(RiverTown& town)
{
    Rivers rivers;
    rivers.followed = town.path;
    rivers.alone = town.document->addItem(TownItem(pathOf(town)), QStringLiteral("Path"));
    LabelItem label = *alongRiver(town, straightLabel(town), middleOf(town));
    label.follows = rivers.followed;
    rivers.label = town.document->addItem(TownItem(std::move(label)), QStringLiteral("Text Along Path"));
    if (!rivers.alone || !rivers.label)
        fail("the river's label was not placed");
    return rivers;
}

// Steps of moving `river` 3 pixels right, then back.
auto moveSteps(TownDocument& document, ItemId river)
{
    return [&document, river, out = true]() mutable {
        const QPoint delta(out ? 3 : -3, 0);
        out = !out;
        return document.moveItems({river}, delta, QStringLiteral("Move"));
    };
}

Paired compareMoves(RiverTown& town, const Rivers& rivers)
{
    TownDocument& document = *town.document;
    const QPointF labelAt = std::get<LabelItem>(*document.items().find(rivers.label)).topLeft;
    constexpr int kSteps = 2; // even: each run ends where it began
    const Paired paired = comparePaired(kMoveRounds, runOf(kSteps, moveSteps(document, rivers.followed)),
                                        runOf(kSteps, moveSteps(document, rivers.alone)));
    const auto& label = std::get<LabelItem>(*document.items().find(rivers.label));
    if (label.follows != rivers.followed || label.topLeft != labelAt)
        fail("the label did not go with its river");
    return paired;
}

// An eraser drag down the middle of the town's river: each step the dabs between the last
// pointer place and the next, 8 pixels on, laid as the eraser tool lays them, inside the step
// the press opened. At the river's end the drag begins again at its start.
class EraserDrag {
public:
    explicit EraserDrag(RiverTown& town)
        : document_(*town.document)
        , line_(pathOf(town).shape->spans)
    {
        document_.beginEdit(QStringLiteral("Eraser"));
    }
    ~EraserDrag() { document_.endEdit(); }

    void release()
    {
        document_.endEdit();
        document_.beginEdit(QStringLiteral("Eraser"));
    }
    bool step()
    {
        std::vector<QPointF> centres;
        for (int k = 1; k <= 4; ++k)
            centres.push_back(line_.pointAt(along_ + 2 * k));
        along_ += 8;
        ++steps_;
        if (along_ + 8 > line_.length())
            along_ = 0;
        const auto started = std::chrono::steady_clock::now();
        Erasing erasing = eraseOnLayer(document_.items(), document_.size(), document_.currentLayer(), centres, kRadius);
        erasingSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (erasing.erased.empty() || !erasing.overBase.empty())
            return false; // the dabs must all land on the river
        std::vector<ItemEdit> edits;
        for (auto& [id, item] : erasing.erased)
            edits.push_back(ReplaceItem{id, std::move(item)});
        return document_.apply(std::move(edits));
    }

    // The time spent finding what the dabs erase, of every step so far.
    double erasingSeconds() const { return erasingSeconds_; }
    int steps() const { return steps_; }

private:
    static constexpr double kRadius = 10;
    double erasingSeconds_ = 0;
    int steps_ = 0;
    TownDocument& document_;
    CurveLine line_;
    double along_ = 0;
};

Paired compareErasing(RiverTown& big, RiverTown& small)
{
    EraserDrag ours(big);
    EraserDrag theirs(small);
    constexpr int kSteps = 20;
    const Paired paired = comparePaired(kRounds, runOf(kSteps, [&] { return ours.step(); }),
                                        runOf(kSteps, [&] { return theirs.step(); }), [&] {
                                            ours.release();
                                            theirs.release();
                                        });
    printInformation("of an eraser drag step, finding what the dabs erase: %.3f ms on 20000 x 20000, %.3f ms on "
                     "800 x 600",
                     ours.erasingSeconds() * 1e3 / ours.steps(), theirs.erasingSeconds() * 1e3 / theirs.steps());
    return paired;
}

void BM_Lettering(benchmark::State& state)
{
    static const std::unique_ptr<RiverTown> town = makeTown(kSmall);
    const LabelItem straight = straightLabel(*town);
    const double centre = middleOf(*town);
    for (auto _ : state)
        benchmark::DoNotOptimize(alongRiver(*town, straight, centre));
}
BENCHMARK(BM_Lettering);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const std::unique_ptr<RiverTown> big = makeTown(kBig);
    const std::unique_ptr<RiverTown> small = makeTown(kSmall);
    const Paired lettering = compareLettering(*big);
    const Paired curveAlone = compareCurveAlone(*big);
    // The second river and the label go again before erasing: the eraser meets one river on
    // each town.
    const Rivers rivers = addFollowingLabel(*big);
    const Paired moves = compareMoves(*big, rivers);
    if (!big->document->removeItems({rivers.alone, rivers.label}, QStringLiteral("Delete")))
        fail("the second river and the label were not taken away");
    const Paired erasing = compareErasing(*big, *small);

    printInformation("a 30-letter label: %.3f ms along the river, %.3f ms straight", lettering.oursMedian() * 1e2,
                     lettering.baselineMedian() * 1e2);
    printInformation("of which working out the curve: %.3f ms", curveAlone.oursMedian() * 1e2);
    printInformation("a move step of the river: %.3f ms with its label, %.3f ms without", moves.oursMedian() * 1e3 / 2,
                     moves.baselineMedian() * 1e3 / 2);
    printInformation("an eraser drag step: %.3f ms on 20000 x 20000, %.3f ms on 800 x 600",
                     erasing.oursMedian() * 1e3 / 20, erasing.baselineMedian() * 1e3 / 20);
    printRatio("30-letter label set along a 1,000-point river / lettered straight (at most 2)", lettering.ratio());
    printRatio("move step of a 1,000-point river 300 px wide with its following label / without, 20000x20000 with "
               "100,000 buildings (at most 1.5)",
               moves.ratio());
    printRatio("eraser drag step over a 1,000-point river 300 px wide, 20000x20000 with 100,000 buildings / over a "
               "10-point river on 800x600 (at most 1.5)",
               erasing.ratio());
    return 0;
}
