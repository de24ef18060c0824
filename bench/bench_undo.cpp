// Undo and redo through the items the program places, as a user's stamps, scatters and strokes
// make them: undoing and redoing one stamped building (TownDocument::addItem) on a 20000 x 20000
// town costs about what it costs on an 800 x 600 town; a scatter of 100 buildings as one step
// adds about the bytes of its buildings' rectangles to resident memory; and with the zoomed-out
// view's reduced copies attached, undo and redo of a brush stroke across the whole town cost
// about what painting it cost (ratio last).
#include "bench_support.h"
#include "core/files/bmp/town_image.h"
#include "town/document_pyramid.h"
#include "town/town_document.h"
#include "town/town_painter.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace burgolan;
using namespace burgolan::bench;

namespace {

// Each timed run of the stamp comparison is this many undo + redo pairs: one is a few
// microseconds.
constexpr int kUndoRedosPerRun = 200;
constexpr int kRounds = 15;

QImage buildingPicture()
{
    QImage building(60, 40, QImage::Format_ARGB32_Premultiplied);
    building.fill(qRgb(170, 60, 40));
    return building;
}

// What the building tool does for a click, inside the step its press opened: the building as
// an item of its own (stampPicture adds it with TownDocument::addItem).
void stamp(TownDocument& document, QPoint at, const QImage& building)
{
    const std::size_t before = document.items().count();
    stampPicture(document, at, building, BuildingSource{building, {}, QStringLiteral("Red House")});
    if (document.items().count() != before + 1) {
        std::fprintf(stderr, "the building was not placed\n");
        std::exit(1);
    }
}

void stampAsStep(TownDocument& document, QPoint at, const QImage& building)
{
    document.beginEdit(QStringLiteral("Stamp"));
    stamp(document, at, building);
    document.endEdit();
}

std::unique_ptr<TownDocument> townOfSide(int width, int height)
{
    auto document = std::make_unique<TownDocument>();
    document->replaceTown(*createTownImage(width, height, qRgb(255, 255, 255)), {}, qRgb(255, 255, 255));
    return document;
}

void undoRedoMany(TownDocument& document)
{
    for (int k = 0; k < kUndoRedosPerRun; ++k) {
        document.undo();
        document.redo();
    }
}

Paired undoRedoOfStamp()
{
    auto small = townOfSide(800, 600);
    auto huge = townOfSide(20000, 20000);
    const QImage building = buildingPicture();
    stampAsStep(*small, QPoint(400, 300), building);
    stampAsStep(*huge, QPoint(10000, 10000), building);
    return comparePaired(kRounds, [&] { undoRedoMany(*huge); }, [&] { undoRedoMany(*small); });
}

// One scatter drag of 100 buildings as one step; returns resident growth / touched bytes.
double scatterMemoryFactor()
{
    auto document = townOfSide(20000, 20000);
    const QImage building = buildingPicture();
    const long long before = residentBytes();
    document->beginEdit(QStringLiteral("Scatter"));
    long long touched = 0;
    for (int k = 0; k < 100; ++k) {
        stamp(*document, QPoint(1000 + k * 150, 5000 + (k % 7) * 45), building);
        touched += 4LL * building.width() * building.height();
    }
    document->endEdit();
    const long long grown = residentBytes() - before;
    document->undo();
    document->redo();
    const long long afterUndoRedo = residentBytes() - before;
    printInformation("scatter of 100 buildings on 20000 x 20000: touched %lld bytes, resident grew %lld bytes, "
                     "%lld after an undo and a redo",
                     touched, grown, afterUndoRedo);
    return double(std::max(grown, afterUndoRedo)) / double(touched);
}

// A brush stroke of 1,000 dabs from corner to corner, one dab per pointer event, as one step.
constexpr int kStrokeDabs = 1000;
constexpr int kStrokeRadius = 16;
constexpr int kStrokeRounds = 7;

void paintDiagonalStroke(TownDocument& document)
{
    const double last = kStrokeDabs - 1;
    document.beginEdit(QStringLiteral("Brush Stroke"));
    for (int k = 0; k < kStrokeDabs; ++k) {
        const QPointF at(k / last * (document.width() - 1), k / last * (document.height() - 1));
        paintDab(document, at, kStrokeRadius, Qt::black, QColor(40, 110, 200));
    }
    document.endEdit();
}

// Undo + redo of the stroke against painting it, on one town with the view's reduced copies
// (what the window attaches once the view is zoomed out) kept current on every change.
Paired undoRedoOfStroke()
{
    auto document = townOfSide(20000, 20000);
    DocumentPyramid pyramid{*document};
    pyramid.built();
    paintDiagonalStroke(*document);
    // The runs alternate: undo + redo needs the stroke there, painting needs it gone.
    bool nextIsUndoRedo = true;
    const auto between = [&] {
        if (!nextIsUndoRedo)
            document->undo();
        nextIsUndoRedo = !nextIsUndoRedo;
    };
    return comparePaired(
        kStrokeRounds,
        [&] {
            document->undo();
            document->redo();
        },
        [&] { paintDiagonalStroke(*document); }, between);
}

} // namespace

int main()
{
    const Paired stampPairs = undoRedoOfStamp();
    printInformation("undo + redo of one stamped building, median: %.2f us on 800 x 600, %.2f us on 20000 x 20000",
                     stampPairs.baselineMedian() / kUndoRedosPerRun * 1e6,
                     stampPairs.oursMedian() / kUndoRedosPerRun * 1e6);
    printRatio("undo + redo of one stamped building, 20000 x 20000 / 800 x 600", stampPairs.ratio());
    printRatio("scatter of 100 buildings: resident growth / touched bytes", scatterMemoryFactor());
    const Paired strokePairs = undoRedoOfStroke();
    printInformation("diagonal stroke of %d dabs on 20000 x 20000 with reduced copies, median: painting %.2f ms, "
                     "undo + redo %.2f ms",
                     kStrokeDabs, strokePairs.baselineMedian() * 1e3, strokePairs.oursMedian() * 1e3);
    printRatio("undo + redo of a diagonal stroke / painting it", strokePairs.ratio());
    return 0;
}
