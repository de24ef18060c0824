// What paths cost. A river of 1,000 points, 300 pixels wide with banks, winds down a 20000 x
// 20000 town holding 100,000 scattered buildings; a path of 10 points in the same style crosses
// an 800 x 600 town holding 7. Timed on each town: one step of dragging a middle point of the
// path a few pixels (the point moved, the path's shape worked out again, the new version put in
// the old one's place, as the select tool does at every pointer move), then back. Then on a
// picture of the big town's size: the whole river drawn once against its outline filled in one
// colour (what a plain band of its full width costs). Last, a 2000 x 2000 field filled with a
// pattern against the same field in one colour. Information lines give the pixels a step draws
// again on each town, what working out the shape costs alone, the river without banks (its band
// drawn once) against the same fill, and Qt laying the tile over a square against filling it in
// one colour. The ratios are the last lines, the drag step's last of all.
#include "bench_support.h"
#include "river_town.h"

#include "core/files/bmp/town_image.h"
#include "town/items/path_item.h"
#include "town/items/path_patterns.h"
#include "town/town_document.h"
#include "town/town_painter.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPathStroker>
#include <QRandomGenerator>
#include <QSet>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

using namespace burgolan;
using namespace burgolan::bench;

namespace {

bool g_bigTownMade = false;

RiverTown& bigTown()
{
    static const std::unique_ptr<RiverTown> town = makeTown(kBig);
    g_bigTownMade = true;
    return *town;
}

RiverTown& smallTown()
{
    static const std::unique_ptr<RiverTown> town = makeTown(kSmall);
    return *town;
}

const PathItem& pathOf(const RiverTown& town)
{
    return std::get<PathItem>(*town.document->items().find(town.path));
}

// Steps of dragging the path's middle point: 3 pixels right, then back where it was, each the
// point moved, the path reshaped and put in place of the one in the town, inside the step the
// press opened.
class PointDrag {
public:
    explicit PointDrag(RiverTown& town)
        : document_(*town.document), id_(town.path), original_(pathOf(town)), point_(original_.points.size() / 2)
    {
        document_.beginEdit(QStringLiteral("Move Point"));
    }
    ~PointDrag() { document_.endEdit(); }

    // The press is let go and the next drag begins: the steps so far become one undo step.
    void release()
    {
        document_.endEdit();
        document_.beginEdit(QStringLiteral("Move Point"));
    }
    bool step()
    {
        PathItem moved = std::get<PathItem>(*document_.items().find(id_));
        moved.points[point_] = original_.points[point_] + QPointF(out_ ? 3 : 0, 0);
        out_ = !out_;
        return document_.replaceItems({{id_, reshaped(std::move(moved))}}, QStringLiteral("Move Point"));
    }
    // After an even number of steps the path is as it began.
    bool inPlace() const
    {
        return out_ && std::get<PathItem>(*document_.items().find(id_)).sameAs(original_);
    }
    // The pixels one step draws again.
    long long pixelsPerStep() const
    {
        PathItem moved = original_;
        moved.points[point_] += QPointF(3, 0);
        long long pixels = 0;
        for (const QRect& r : pathChangedAreas(original_, reshaped(moved)))
            pixels += (long long)(r.width()) * r.height();
        return pixels;
    }

private:
    TownDocument& document_;
    ItemId id_;
    PathItem original_;
    std::size_t point_;
    bool out_ = true;
};

void BM_PointDragStep(benchmark::State& state, RiverTown& (*which)())
{
    PointDrag drag(which());
    for (auto _ : state)
        if (!drag.step())
            state.SkipWithError("the path was not replaced");
    if (state.iterations() % 2 == 0 && !drag.inPlace())
        state.SkipWithError("the path did not come back as it was");
}
BENCHMARK_CAPTURE(BM_PointDragStep, small, &smallTown);
BENCHMARK_CAPTURE(BM_PointDragStep, big, &bigTown);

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

Paired compareDrags()
{
    PointDrag ours(bigTown());
    PointDrag theirs(smallTown());
    constexpr int kSteps = 100; // even: each run ends where it began
    const Paired paired = comparePaired(kRounds, runOf(kSteps, [&] { return ours.step(); }),
                                        runOf(kSteps, [&] { return theirs.step(); }), [&] {
                                            ours.release();
                                            theirs.release();
                                        });
    if (!ours.inPlace() || !theirs.inPlace()) {
        std::fprintf(stderr, "a dragged path did not come back as it was\n");
        std::exit(1);
    }
    printInformation("pixels a drag step draws again: %lld on 20000 x 20000, %lld on 800 x 600", ours.pixelsPerStep(),
                     theirs.pixelsPerStep());
    return paired;
}

// Working out the shape alone, which every drag step does once.
Paired compareReshapes()
{
    const PathItem big = pathOf(bigTown());
    const PathItem small = pathOf(smallTown());
    constexpr int kReshapes = 20;
    return comparePaired(kRounds, runOf(kReshapes, [&] { return reshaped(big).shape != nullptr; }),
                         runOf(kReshapes, [&] { return reshaped(small).shape != nullptr; }));
}

// The curve of the path as one line, stroked to its full width with round ends and joins.
QPainterPath fullWidthOutline(const PathItem& path)
{
    QPainterPath curve;
    for (const CurveSpan& span : path.shape->spans) {
        if (curve.isEmpty())
            curve.moveTo(span.line.front());
        for (std::size_t k = 1; k < span.line.size(); ++k)
            curve.lineTo(span.line[k]);
    }
    QPainterPathStroker stroker;
    stroker.setWidth(2 * pathHalfWidth(path.style, false));
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(curve);
}

// Draws `draw` with a painter on `picture`, clipped to all of it, as the town draws an item.
template <typename Draw>
bool paintOn(QImage& picture, Draw&& draw)
{
    QPainter painter(&picture);
    painter.setClipRect(picture.rect());
    draw(painter);
    return painter.end();
}

struct RiverDrawings {
    Paired banked;   // the river as it is
    Paired bankless; // the same river, one colour to its full width: the band drawn once
};

// Each river drawn whole on a picture of the town's size against its outline filled.
RiverDrawings compareRiverDrawings()
{
    std::optional<QImage> picture = createTownImage(kBig.width, kBig.height, kGround);
    if (!picture) {
        std::fprintf(stderr, "no memory for a picture of the town's size\n");
        std::exit(1);
    }
    const QRect whole = picture->rect();
    const auto compare = [&](const PathItem& path) {
        const TownItem river = path;
        const QPainterPath outline = fullWidthOutline(path);
        return comparePaired(kRounds / 3, runOf(1, [&] {
                                 return paintOn(*picture, [&](QPainter& p) { drawItem(p, river, whole); });
                             }),
                             runOf(1, [&] {
                                 return paintOn(*picture, [&](QPainter& p) {
                                     p.setRenderHint(QPainter::Antialiasing, true);
                                     p.fillPath(outline, path.style.colour);
                                 });
                             }));
    };
    const PathItem& banked = pathOf(bigTown());
    PathItem bankless = banked;
    bankless.style.width = 2 * pathHalfWidth(banked.style, false);
    bankless.style.edgeWidth = 0;
    return {compare(banked), compare(reshaped(std::move(bankless)))};
}

// A field of about 2000 x 2000: a closed path of 16 points around a middle, filled.
TownItem field(PathFill fill)
{
    PathItem area;
    QRandomGenerator random(7);
    for (int k = 0; k < 16; ++k) {
        const double a = 2 * M_PI * k / 16;
        const double r = 1000 * (0.92 + 0.08 * random.generateDouble());
        area.points.emplace_back(1100 + r * std::cos(a), 1100 + r * std::sin(a));
    }
    area.closed = true;
    area.style.fill = fill;
    area.style.fillColour = QColor(200, 176, 96);
    area.style.pattern = QStringLiteral("fields");
    area.style.edgeWidth = 0;
    return reshaped(std::move(area));
}

Paired compareAreaFills()
{
    QImage picture(2200, 2200, QImage::Format_RGB32);
    picture.fill(kGround);
    const TownItem patterned = field(PathFill::Pattern);
    const TownItem plain = field(PathFill::Colour);
    const QRect whole = picture.rect();
    const auto fill = [&](const TownItem& item) {
        return [&] { return paintOn(picture, [&](QPainter& p) { drawItem(p, item, whole); }); };
    };
    const Paired paired = comparePaired(kRounds, runOf(10, fill(patterned)), runOf(10, fill(plain)));
    // Each side must draw what it is named for: the field's middle patterned, or all one colour.
    const auto coloursInMiddle = [&](const TownItem& item) {
        paintOn(picture, [&](QPainter& p) { drawItem(p, item, whole); });
        QSet<QRgb> colours;
        for (int y = 1000; y < 1128; ++y)
            for (int x = 1000; x < 1128; ++x)
                colours.insert(picture.pixel(x, y));
        return colours.size();
    };
    if (coloursInMiddle(patterned) < 50 || coloursInMiddle(plain) != 1) {
        std::fprintf(stderr, "the fields were not drawn as named\n");
        std::exit(1);
    }
    return paired;
}

// Qt's own cost of laying a tile against one colour, for the same square of 2000 x 2000 with no
// edge to smooth: what a patterned area costs at least.
Paired compareTileLaying()
{
    QImage picture(2200, 2200, QImage::Format_RGB32);
    picture.fill(kGround);
    const QBrush tile(pathPattern(QStringLiteral("fields")));
    const QRect square(100, 100, 2000, 2000);
    return comparePaired(kRounds, runOf(10, [&] {
                             return paintOn(picture, [&](QPainter& p) { p.fillRect(square, tile); });
                         }),
                         runOf(10, [&] {
                             return paintOn(picture, [&](QPainter& p) { p.fillRect(square, QColor(200, 176, 96)); });
                         }));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (!g_bigTownMade)
        return 0; // no benchmark of the big town was run
    const Paired drags = compareDrags();
    const Paired reshapes = compareReshapes();
    const RiverDrawings drawing = compareRiverDrawings();
    const Paired fills = compareAreaFills();
    const Paired tiles = compareTileLaying();

    printInformation("a drag step: %.3f ms on 20000 x 20000, %.3f ms on 800 x 600; of which working out the "
                     "shape: %.3f ms and %.3f ms",
                     drags.oursMedian() * 1e3 / 100, drags.baselineMedian() * 1e3 / 100,
                     reshapes.oursMedian() * 1e3 / 20, reshapes.baselineMedian() * 1e3 / 20);
    printInformation("the whole river drawn: %.0f ms, its outline filled in one colour: %.0f ms; without banks, "
                     "one colour to its full width: %.0f ms",
                     drawing.banked.oursMedian() * 1e3, drawing.banked.baselineMedian() * 1e3,
                     drawing.bankless.oursMedian() * 1e3);
    printInformationRatio("the river without banks drawn / its outline filled in one colour", drawing.bankless.ratio());
    printInformation("a 2000 x 2000 field: patterned %.2f ms, one colour %.2f ms", fills.oursMedian() * 1e3 / 10,
                     fills.baselineMedian() * 1e3 / 10);
    printInformationRatio("Qt laying the tile over a 2000 x 2000 square / filling it in one colour", tiles.ratio());
    printRatio("whole river drawn, 1,000 points 300 px wide with banks / its outline filled in one colour, "
               "20000x20000 (at most 1.5)",
               drawing.banked.ratio());
    printRatio("2000x2000 field filled with a pattern / in one colour (at most 2)", fills.ratio());
    printRatio("drag step of a point of a 1,000-point river 300 px wide, 20000x20000 with 100,000 buildings / of a "
               "10-point path 300 px wide on 800x600 (at most 2)",
               drags.ratio());
    return 0;
}
