// Stamp Grid into Town: square lines fall at the offset plus multiples of the cell size,
// hexagons close up into cells with no gaps, translucent lines blend once, and the whole grid is
// one undo step.
#include "core/grid/grid_geometry.h"
#include "core/grid/grid_paint.h"
#include "town/grid_stamp.h"
#include "town/town_document.h"

#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <vector>

using namespace burgolan;

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kLine = qRgb(20, 40, 160);

QImage blank(QSize size)
{
    QImage town(size, QImage::Format_RGB32);
    town.fill(kWhite);
    return town;
}

GridLook look(GridShape shape, int cell, QPoint offset, int opacity = 100)
{
    GridLook grid;
    grid.geometry = {shape, cell, offset};
    grid.colour = QColor(kLine);
    grid.opacity = opacity;
    return grid;
}

// Gives a remainder of 0 to b - 1 for positive b, also when a is negative: -3 % 7 is -3 in C++,
// adding 7 gives 4, and the last % leaves 4.
int floorMod(int a, int b)
{
    return ((a % b) + b) % b;
}

// 4-connected regions of white pixels: a label per pixel (-1 on lines) and each region's size
// and whether it reaches the town's border.
struct Regions {
    // Row by row, `width` entries to a row; `size` and `open` are indexed by the labels stored
    // here.
    std::vector<int> label;
    std::vector<int> size;
    std::vector<bool> open;
    int width = 0;
    int at(QPoint p) const { return label[p.y() * width + p.x()]; }
};

// Flood fills with an explicit stack: the scan starts a new region at each white pixel without a
// label, and the fill spreads from there until the stack is empty. Labels are therefore numbered
// from 0 in the order the scan meets the regions.
Regions whiteRegions(const QImage& town)
{
    Regions regions;
    regions.width = town.width();
    // -1 stands for both a line and a white pixel not yet reached; after the scan only lines keep
    // it.
    regions.label.assign(town.width() * town.height(), -1);
    std::vector<QPoint> stack;
    for (int y = 0; y < town.height(); ++y) {
        for (int x = 0; x < town.width(); ++x) {
            if (town.pixel(x, y) != kWhite || regions.at({x, y}) >= 0)
                continue;
            const int id = int(regions.size.size());
            regions.size.push_back(0);
            regions.open.push_back(false);
            stack = {{x, y}};
            regions.label[y * town.width() + x] = id;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                ++regions.size[id];
                if (p.x() == 0 || p.y() == 0 || p.x() == town.width() - 1 || p.y() == town.height() - 1)
                    regions.open[id] = true;
                // Sides only, no diagonal steps: a one-pixel line that climbs corner to corner
                // still parts its two sides, where a diagonal step would slip through.
                for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint n = p + step;
                    if (town.rect().contains(n) && town.pixel(n) == kWhite && regions.at(n) < 0) {
                        // Labelled when pushed, not when popped, so a pixel enters the stack once
                        // and `size` counts it once.
                        regions.label[n.y() * town.width() + n.x()] = id;
                        stack.push_back(n);
                    }
                }
            }
        }
    }
    return regions;
}

} // namespace

class TestGridStamp : public QObject {
    Q_OBJECT
private slots:
    void squareLinesAtOffsetPlusMultiples_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QPoint>("offset");
        QTest::newRow("10, no offset") << 10 << QPoint(0, 0);
        QTest::newRow("7, offset 3,5") << 7 << QPoint(3, 5);
        QTest::newRow("smallest, 4") << 4 << QPoint(1, 2);
        // Offsets wrap by whole cells: here lines fall at x = 11, 27 and so on, and at y = 5, 21
        // and so on.
        QTest::newRow("offsets beyond a cell, negative") << 16 << QPoint(-5, 37);
        // In 101 by 83 pixels this leaves one line each way, at x = 30 and y = 20.
        QTest::newRow("cell larger than the town") << 500 << QPoint(30, 20);
    }
    void squareLinesAtOffsetPlusMultiples()
    {
        QFETCH(int, cell);
        QFETCH(QPoint, offset);
        TownDocument document;
        document.replaceTown(blank({101, 83}));
        stampGrid(document, look(GridShape::Square, cell, offset));
        const QImage& town = document.image();
        for (int y = 0; y < town.height(); ++y)
            for (int x = 0; x < town.width(); ++x) {
                // With cell 7 and offset 3,5, x = 3, 10 and 17 are on a line; x = 0 gives
                // floorMod(-3, 7) = 4 and is not.
                const bool onLine = floorMod(x - offset.x(), cell) == 0 || floorMod(y - offset.y(), cell) == 0;
                if (town.pixel(x, y) != (onLine ? kLine : kWhite))
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }
        // All of it is one step, and undo takes all of it back.
        QCOMPARE(document.history().count(), 1);
        QCOMPARE(document.undoText(), QStringLiteral("Stamp Grid"));
        document.undo();
        QCOMPARE(document.image(), blank({101, 83}));
    }

    // Every hexagon wholly in the town is one closed cell of its own around its centre: a gap
    // would join two cells, a stray line would split one.
    void hexagonsTileWithoutGaps_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QPoint>("offset");
        QTest::newRow("12") << 12 << QPoint(0, 0);
        QTest::newRow("20, offset 5,-3") << 20 << QPoint(5, -3);
        QTest::newRow("33, offset 100,7") << 33 << QPoint(100, 7);
        QTest::newRow("odd 15") << 15 << QPoint(2, 9);
    }
    void hexagonsTileWithoutGaps()
    {
        QFETCH(int, cell);
        QFETCH(QPoint, offset);
        TownDocument document;
        document.replaceTown(blank({260, 210}));
        const GridLook grid = look(GridShape::Hex, cell, offset);
        stampGrid(document, grid);
        const QImage& town = document.image();
        const Regions regions = whiteRegions(town);

        // A hexagon `cell` wide between parallel sides has sides of `cell` over the square root of
        // 3. For 12 the side is about 6.93 and the area about 124.7 pixels; the lower bound below
        // lets six sides 1.5 pixels thick, about 62.4, go to the lines.
        const double side = cell / std::sqrt(3.0);
        const double area = 1.5 * std::sqrt(3.0) * side * side;
        std::vector<int> centresIn(regions.size.size(), 0);
        int whole = 0;
        // The range has to reach every hexagon in the town: one that it missed would leave a
        // closed cell without a centre and fail the last check.
        for (int r = -20; r < 40; ++r)
            for (int c = -20; c < 40; ++c) {
                const QPointF centre = hexCentre(grid.geometry, c, r);
                if (!town.rect().contains(centre.toPoint()))
                    continue;
                const int id = regions.at(centre.toPoint());
                QVERIFY2(id >= 0, "a line runs through a hexagon's centre");
                // Counted before the test for whole hexagons, so cells cut by the border are also
                // checked for sharing.
                ++centresIn[id];
                // Keeps a full cell free at left and right, and one side plus a pixel above and
                // below, so the outline lies inside the town and the region cannot be open.
                if (centre.x() - cell < 0 || centre.y() - side - 1 < 0 || centre.x() + cell >= town.width()
                    || centre.y() + side + 1 >= town.height())
                    continue;
                ++whole;
                QVERIFY(!regions.open[id]);
                // Inside its outline: more than its area less the lines, never more than it.
                QVERIFY(regions.size[id] <= area);
                QVERIFY(regions.size[id] >= area - 6 * side * 1.5);
            }
        // Without this the test could pass with no whole hexagon measured.
        QVERIFY(whole >= 6);
        // Open regions may have no centre, as a hexagon cut by the border can leave only a sliver
        // in the town.
        for (std::size_t id = 0; id < centresIn.size(); ++id) {
            QVERIFY2(centresIn[id] <= 1, "two hexagons share a cell");
            if (!regions.open[id])
                QVERIFY2(centresIn[id] == 1, "a closed cell without a hexagon");
        }
    }

    // Lines are laid down once and blended once: where they cross they are no darker.
    void translucentLinesBlendOnce_data()
    {
        QTest::addColumn<int>("shape");
        QTest::newRow("squares") << int(GridShape::Square);
        QTest::newRow("hexagons") << int(GridShape::Hex);
    }
    void translucentLinesBlendOnce()
    {
        QFETCH(int, shape);
        TownDocument document;
        document.replaceTown(blank({120, 90}));
        stampGrid(document, look(GridShape(shape), 14, {3, 3}, 50));
        QSet<QRgb> colours;
        const QImage& town = document.image();
        for (int y = 0; y < town.height(); ++y)
            for (int x = 0; x < town.width(); ++x)
                colours.insert(town.pixel(x, y));
        colours.remove(kWhite);
        // A second blend where lines cross would add a second colour to the set.
        QCOMPARE(colours.size(), 1);
        const QRgb blended = *colours.begin();
        // At opacity 50 red lands halfway between 255 and 20, which is 137, and blue at 207; one
        // either way allows for rounding. Blending twice would bring red to about 78.
        QVERIFY(qAbs(qRed(blended) - (255 + 20) / 2) <= 1);
        QVERIFY(qAbs(qBlue(blended) - (255 + 160) / 2) <= 1);
    }

    // The stamp keeps and announces only the pixels under its lines, yet draws exactly what one
    // grid painted over the whole town draws, and its undo gives back the town as it was.
    void stampEqualsTheGridPaintedWholeAndUndoesExactly_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<int>("opacity");
        QTest::newRow("squares") << int(GridShape::Square) << 10 << QPoint(3, 7) << 100;
        QTest::newRow("squares, negative offset, translucent") << int(GridShape::Square) << 17 << QPoint(-5, -11) << 40;
        QTest::newRow("hexagons") << int(GridShape::Hex) << 12 << QPoint(0, 0) << 100;
        QTest::newRow("hexagons, offset, translucent") << int(GridShape::Hex) << 23 << QPoint(9, -4) << 65;
    }
    void stampEqualsTheGridPaintedWholeAndUndoesExactly()
    {
        QFETCH(int, shape);
        QFETCH(int, cell);
        QFETCH(QPoint, offset);
        QFETCH(int, opacity);
        const GridLook grid = look(GridShape(shape), cell, offset, opacity);
        // An uneven ground, so a translucent line gives different results from pixel to pixel and
        // undo has to restore each one.
        QImage ground(157, 119, QImage::Format_RGB32);
        for (int y = 0; y < ground.height(); ++y)
            for (int x = 0; x < ground.width(); ++x)
                ground.setPixel(x, y, qRgb(x * 3 % 256, y * 5 % 256, (x + y) % 256));
        QImage whole = ground.copy();
        {
            // The inner scope ends the painter before `whole` is read.
            QPainter painter(&whole);
            paintGrid(painter, grid, whole.rect(), 1.0);
        }
        TownDocument document;
        document.replaceTown(ground.copy());
        QSignalSpy changed(&document, &TownDocument::changed);
        stampGrid(document, grid);
        QCOMPARE(document.image(), whole);
        qint64 announced = 0;
        for (const auto& args : changed)
            announced += qint64(args.at(0).toRect().width()) * args.at(0).toRect().height();
        // The town has 18,683 pixels, so the sum must stay below 14,012; one rectangle over the
        // whole town would fail.
        QVERIFY2(announced < qint64(ground.width()) * ground.height() * 3 / 4, qPrintable(QString::number(announced)));
        document.undo();
        QCOMPARE(document.image(), ground);
        // Redo must give the same single blend, not another one on top.
        document.redo();
        QCOMPARE(document.image(), whole);
    }
};

QTEST_GUILESS_MAIN(TestGridStamp)
#include "test_grid_stamp.moc"
