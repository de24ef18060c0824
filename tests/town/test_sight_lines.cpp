// The sight lines a virtual tabletop map carries, checked against the pixels the town itself
// draws (drawItem onto a clear sheet), never against the tracer: every opaque pixel of a building
// or a wall lies inside an outline, and every point of every outline lies within one pixel of
// one; buildings alike are outlined once; an erased gap in a wall stays open; a wall ring has an
// inside; only the layers asked for count.
#include "town/items/town_item.h"
#include "town/items/town_items.h"
#include "town/vtt/footprint_outlines.h"
#include "town/vtt/mask_outlines.h"
#include "town/vtt/outline_simplify.h"
#include "town/vtt/sight_lines.h"
#include "town/vtt/wall_outlines.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <cmath>

using namespace burgolan;

Q_DECLARE_METATYPE(burgolan::PathItem)
// A shape drawn on a sheet, for a table of them.
using ShapeSheet = QImage (*)();
Q_DECLARE_METATYPE(ShapeSheet)

namespace {

const QSize kTown(400, 300);

QImage houseBitmap()
{
    return QImage(QStringLiteral(BURGOLAN_SOURCE_DIR "/data/townfile/Color/house1.bmp"));
}

// A building bitmap of `size`, magenta (see-through once keyed) where `opaque` says not.
template <typename Opaque>
QImage drawnPicture(QSize size, Opaque opaque)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, opaque(x, y) ? qRgb(120, 60, 30) : qRgb(255, 0, 255));
    return picture;
}

// A house round a courtyard with a well in it, a shed touching it only at a corner, and a loose
// pixel well away: one outline each for the house, the shed and the pixel.
QImage courtyardHouse()
{
    return drawnPicture(QSize(40, 30), [](int x, int y) {
        const bool house = x >= 2 && x < 22 && y >= 2 && y < 22;
        const bool courtyard = x >= 7 && x < 17 && y >= 7 && y < 17;
        const bool well = x >= 10 && x < 12 && y >= 10 && y < 12;
        const bool shed = x >= 22 && x < 30 && y >= 22 && y < 28;
        return (house && !courtyard) || well || shed || (x == 36 && y == 4);
    });
}

BuildingItem building(const QImage& original, BuildingTurn turn, int scale, QPoint topLeft)
{
    BuildingItem made;
    made.original = original;
    made.turn = turn;
    made.scale = scale;
    made.picture = buildingPicture(original, turn, scale);
    made.topLeft = topLeft;
    return made;
}

PathItem wall(std::vector<QPointF> points, double width, bool closed = false)
{
    PathItem made;
    made.points = std::move(points);
    made.closed = closed;
    made.style.width = width;
    made.style.edgeWidth = 2;
    made.style.blocksSight = true;
    return reshaped(std::move(made));
}

// The town's items on layers 1 and 2 (the first item on 1, the rest on 2).
TownItems townOf(std::vector<TownItem> items)
{
    TownItems town;
    QImage picture(kTown, QImage::Format_RGB32);
    picture.fill(Qt::white);
    town.reset(kTown, qRgb(255, 255, 255));
    std::vector<TownItems::Listed> listed;
    for (std::size_t k = 0; k < items.size(); ++k)
        listed.push_back({ItemId(k + 1), k == 0 ? kFirstLayer : kFirstLayer + 1, std::move(items[k])});
    const bool added = town.addAll(picture, {TownLayer{kFirstLayer, {}}, TownLayer{kFirstLayer + 1, {}}}, std::move(listed));
    if (!added)
        qFatal("the town's items were not added");
    return town;
}

bool everyLayer(LayerId) { return true; }

// The pixels the item leaves not clear, drawn as the town draws it.
QImage drawnPixels(const TownItem& item)
{
    QImage sheet(kTown, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    painter.setClipRect(sheet.rect());
    drawItem(painter, item, sheet.rect());
    return sheet;
}

bool opaqueAt(const QImage& pixels, int x, int y)
{
    return pixels.rect().contains(x, y) && qAlpha(pixels.pixel(x, y)) != 0;
}

// Twice the outline's signed area: above 0 for an outer outline, below for a hole (sight_lines.h
// gives outer outlines clockwise on the y-down town, holes the other way).
double twiceArea(const QPolygonF& outline)
{
    double sum = 0;
    for (qsizetype k = 0; k < outline.size(); ++k) {
        const QPointF a = outline[k], b = outline[(k + 1) % outline.size()];
        sum += a.x() * b.y() - b.x() * a.y();
    }
    return sum;
}

// How deep `point` lies in walls: the outer outlines around it less the holes around it (outlines
// may overlap, where a wall is outlined square by square or houses touch).
int depthIn(const std::vector<QPolygonF>& outlines, QPointF point)
{
    int depth = 0;
    for (const QPolygonF& outline : outlines)
        if (outline.containsPoint(point, Qt::OddEvenFill))
            depth += twiceArea(outline) > 0 ? 1 : -1;
    return depth;
}

// The first opaque pixel whose centre the outlines leave outside, or (-1, -1).
QPoint pixelLeftOut(const QImage& pixels, const std::vector<QPolygonF>& outlines)
{
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (opaqueAt(pixels, x, y) && depthIn(outlines, QPointF(x + 0.5, y + 0.5)) <= 0)
                return {x, y};
    return {-1, -1};
}

// The distance from `point` to the nearest opaque pixel (as a square), searched a few pixels round.
double distanceToPixels(const QImage& pixels, QPointF point)
{
    double nearest = 1e9;
    const int cx = int(std::floor(point.x())), cy = int(std::floor(point.y()));
    for (int y = cy - 3; y <= cy + 3; ++y)
        for (int x = cx - 3; x <= cx + 3; ++x)
            if (opaqueAt(pixels, x, y)) {
                const double dx = std::max({x - point.x(), 0.0, point.x() - (x + 1)});
                const double dy = std::max({y - point.y(), 0.0, point.y() - (y + 1)});
                nearest = std::min(nearest, std::hypot(dx, dy));
            }
    return nearest;
}

// The farthest any point along the outlines (taken every tenth of a pixel) lies from the pixels.
double farthestFromPixels(const QImage& pixels, const std::vector<QPolygonF>& outlines)
{
    double farthest = 0;
    for (const QPolygonF& outline : outlines)
        for (qsizetype k = 0; k < outline.size(); ++k) {
            const QPointF a = outline[k], b = outline[(k + 1) % outline.size()];
            const int steps = std::max(1, int(std::ceil(std::hypot(b.x() - a.x(), b.y() - a.y()) * 10)));
            for (int s = 0; s <= steps; ++s)
                farthest = std::max(farthest, distanceToPixels(pixels, a + (b - a) * (double(s) / steps)));
        }
    return farthest;
}

qsizetype cornersOf(const std::vector<QPolygonF>& outlines)
{
    qsizetype corners = 0;
    for (const QPolygonF& outline : outlines)
        corners += outline.size();
    return corners;
}

// Shapes that are hard to outline in few corners: on a clear sheet of kTown, opaque where drawn.
QImage shapeSheet(const std::function<bool(int, int)>& opaque)
{
    QImage sheet(kTown, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < kTown.height(); ++y)
        for (int x = 0; x < kTown.width(); ++x)
            sheet.setPixel(x, y, opaque(x, y) ? qRgb(0, 0, 0) : 0);
    return sheet;
}

QImage sharpSpikes()
{
    // Thin wedges pointing left and up, a few degrees wide.
    return shapeSheet([](int x, int y) {
        const bool left = x >= 20 && x < 300 && std::abs(y - 60) * 20 < x - 20;
        const bool up = y >= 100 && y < 290 && std::abs(x - 340) * 12 < y - 100;
        return left || up;
    });
}

QImage slitsAndSaddles()
{
    // A block cut by slits one pixel wide, and a chequered corner whose pixels touch diagonally.
    return shapeSheet([](int x, int y) {
        const bool block = x >= 30 && x < 200 && y >= 30 && y < 200 && !(x % 7 == 0 && y < 150) && !(y == 170 && x > 60);
        const bool chequer = x >= 220 && x < 260 && y >= 30 && y < 70 && (x + y) % 2 == 0;
        return block || chequer;
    });
}

QImage slantedBars()
{
    // Bars a pixel or two wide at shallow and steep slopes.
    return shapeSheet([](int x, int y) {
        return std::abs(y - (20 + x * 0.13)) < 0.8 || std::abs(y - (150 + x * 0.61)) < 1.4 ||
               std::abs(x - (250 + y * 0.27)) < 0.6;
    });
}

QImage scatteredBlobs()
{
    QRandomGenerator random(4519);
    std::vector<QPointF> centres;
    std::vector<double> radii;
    for (int k = 0; k < 60; ++k) {
        centres.emplace_back(random.bounded(kTown.width()), random.bounded(kTown.height()));
        radii.push_back(1 + random.bounded(14.0));
    }
    return shapeSheet([&](int x, int y) {
        for (std::size_t k = 0; k < centres.size(); ++k)
            if (std::hypot(x + 0.5 - centres[k].x(), y + 0.5 - centres[k].y()) < radii[k])
                return true;
        return false;
    });
}

OpacityMask maskOf(const QImage& sheet)
{
    OpacityMask mask(sheet.width(), sheet.height());
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            if (opaqueAt(sheet, x, y))
                mask.setOpaque(x, y);
    return mask;
}

} // namespace

class TestSightLines : public QObject {
    Q_OBJECT

private slots:
    void buildingOutlinesHoldItsPixels_data()
    {
        QTest::addColumn<QImage>("original");
        QTest::addColumn<int>("degrees");
        QTest::addColumn<bool>("mirrored");
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("outlines"); // -1: not counted
        const QImage house = houseBitmap();
        QTest::newRow("house as drawn") << house << 0 << false << 100 << -1;
        QTest::newRow("house turned 30") << house << 30 << false << 100 << -1;
        QTest::newRow("house turned 45 mirrored") << house << 45 << true << 100 << -1;
        QTest::newRow("house turned 90 at 150%") << house << 90 << false << 150 << -1;
        QTest::newRow("house turned 137 mirrored at 50%") << house << 137 << true << 50 << -1;
        QTest::newRow("house at 37%") << house << 0 << false << 37 << -1;
        QTest::newRow("courtyard") << courtyardHouse() << 0 << false << 100 << 3;
        QTest::newRow("courtyard turned 20 mirrored at 200%") << courtyardHouse() << 20 << true << 200 << -1;
    }
    // Every opaque pixel inside, every edge within a pixel of the footprint, and fewer corners
    // than the pixels' own outline has.
    void buildingOutlinesHoldItsPixels()
    {
        QFETCH(QImage, original);
        QFETCH(int, degrees);
        QFETCH(bool, mirrored);
        QFETCH(int, scale);
        QFETCH(int, outlines);
        QVERIFY(!original.isNull());
        const BuildingTurn turn{degrees, degrees ? TurnDirection::Clockwise : TurnDirection::None, mirrored};
        const TownItem item = building(original, turn, scale, QPoint(101, 57));
        const TownItems town = townOf({item});
        const std::vector<QPolygonF> lines = sightLines(town, everyLayer, QRect(QPoint(0, 0), kTown));
        const QImage pixels = drawnPixels(item);
        QCOMPARE(pixelLeftOut(pixels, lines), QPoint(-1, -1));
        QVERIFY(farthestFromPixels(pixels, lines) <= 1.0 + 1e-9);
        if (outlines >= 0)
            QCOMPARE(int(lines.size()), outlines);
        // A turned house's staircase edges come out straight: far fewer corners than its pixels'
        // boundary turns at.
        if (degrees % 90 == 0 || scale > 100)
            return; // a square's edges, or steps too tall to straighten within a pixel
        int turns = 0;
        for (int y = 0; y <= pixels.height(); ++y)
            for (int x = 0; x <= pixels.width(); ++x) {
                const int around = opaqueAt(pixels, x - 1, y - 1) + opaqueAt(pixels, x, y - 1) +
                                   opaqueAt(pixels, x - 1, y) + opaqueAt(pixels, x, y);
                turns += around == 1 || around == 3;
            }
        QVERIFY2(cornersOf(lines) * 2 <= turns, qPrintable(QStringLiteral("%1 corners for %2 turns").arg(cornersOf(lines)).arg(turns)));
    }

    // A courtyard is filled: the well in it is no outline of its own, and its middle is inside.
    void courtyardIsFilled()
    {
        const TownItems town = townOf({building(courtyardHouse(), {}, 100, QPoint(10, 10))});
        const std::vector<QPolygonF> lines = sightLines(town, everyLayer, QRect(QPoint(0, 0), kTown));
        QCOMPARE(depthIn(lines, QPointF(10 + 8.5, 10 + 8.5)), 1);  // in the courtyard
        QCOMPARE(depthIn(lines, QPointF(10 + 10.5, 10 + 10.5)), 1); // on the well
        QCOMPARE(depthIn(lines, QPointF(10 + 1.5, 10 + 1.5)), 0);   // outside the house
    }

    // Buildings alike share one outline whatever picture each holds; another turn is another kind.
    void footprintsAreWorkedOutOncePerKind()
    {
        const QImage house = houseBitmap();
        const BuildingTurn turn{30, TurnDirection::Clockwise, false};
        const BuildingItem first = building(house, turn, 100, QPoint(0, 0));
        const BuildingItem second = building(house, turn, 100, QPoint(50, 9));
        QVERIFY(first.picture.cacheKey() != second.picture.cacheKey());
        FootprintCache cache;
        const std::vector<QPolygonF> firstOutlines = cache.outlinesOf(first);
        QCOMPARE(cache.outlinesOf(second), firstOutlines);
        QCOMPARE(cache.kinds(), std::size_t(1));
        QCOMPARE(firstOutlines, footprintOutlines(second.picture));
        const BuildingItem mirrored = building(house, {30, TurnDirection::Clockwise, true}, 100, QPoint(0, 0));
        QVERIFY(cache.outlinesOf(mirrored) != firstOutlines);
        QCOMPARE(cache.kinds(), std::size_t(2));

        // The town gives each building its outline at its own place.
        FootprintCache townCache;
        const TownItems town = townOf({first, second});
        const std::vector<QPolygonF> lines = sightLines(town, everyLayer, QRect(QPoint(0, 0), kTown), &townCache);
        QCOMPARE(townCache.kinds(), std::size_t(1));
        QCOMPARE(lines.size(), firstOutlines.size() * 2);
        for (const QPolygonF& outline : firstOutlines) {
            QCOMPARE(std::count(lines.begin(), lines.end(), outline), 1);
            QCOMPARE(std::count(lines.begin(), lines.end(), outline.translated(50, 9)), 1);
        }
    }

    void simplifiedMasksHoldTheirPixels_data()
    {
        QTest::addColumn<ShapeSheet>("shape");
        QTest::addColumn<bool>("oneSided");
        const std::pair<const char*, ShapeSheet> shapes[] = {
            {"sharp spikes", sharpSpikes}, {"slits and saddles", slitsAndSaddles},
            {"slanted bars", slantedBars}, {"scattered blobs", scatteredBlobs}};
        for (const auto& [name, shape] : shapes) {
            QTest::addRow("%s", name) << shape << false;
            QTest::addRow("%s, one-sided", name) << shape << true;
        }
    }
    // Both ways of simplifying (the second is what the first falls back on) hold every pixel of
    // shapes with spikes, slits, diagonal touches and slants, within a pixel.
    void simplifiedMasksHoldTheirPixels()
    {
        QFETCH(ShapeSheet, shape);
        QFETCH(bool, oneSided);
        const QImage pixels = shape();
        OpacityMask mask = maskOf(pixels);
        std::vector<QPolygonF> lines;
        for (const QPolygon& traced : tracedOutlines(mask))
            lines.push_back(oneSided ? QPolygonF(oneSidedOutline(traced, 1.0)) : simplifiedOutline(traced, 1.0));
        QCOMPARE(pixelLeftOut(pixels, lines), QPoint(-1, -1));
        QVERIFY(farthestFromPixels(pixels, lines) <= 1.0 + 1e-9);
    }

    void wallOutlinesHoldItsPixels_data()
    {
        QTest::addColumn<PathItem>("path");
        QTest::addColumn<int>("square");
        QTest::addColumn<QPointF>("open"); // a point no outline may hold (negative: none)
        QTest::addColumn<QPointF>("walled"); // a point on the wall
        QTest::addColumn<int>("outlines");
        const PathItem straight = wall({{20, 150}, {380, 150}}, 8);
        PathItem gap = straight;
        gap.erased.add({{200, 150}, {203, 150}}, 12);
        const PathItem bent = wall({{30, 40}, {200, 90}, {250, 260}, {370, 200}}, 6);
        const PathItem ring = wall({{200, 50}, {330, 150}, {200, 250}, {70, 150}}, 10, true);
        QTest::newRow("straight") << straight << kWallSquare << QPointF(-1, -1) << QPointF(200.5, 150.5) << 1;
        QTest::newRow("gap erased") << gap << kWallSquare << QPointF(201.5, 150.5) << QPointF(100.5, 150.5) << 2;
        QTest::newRow("bent") << bent << kWallSquare << QPointF(-1, -1) << QPointF(30.5, 40.5) << 1;
        QTest::newRow("bent in small squares") << bent << 64 << QPointF(-1, -1) << QPointF(30.5, 40.5) << -1;
        PathItem dashed = straight;
        dashed.style.dash = 20;
        dashed.style.gap = 30;
        dashed = reshaped(std::move(dashed));
        QTest::newRow("dashed") << dashed << kWallSquare << QPointF(55.5, 150.5) << QPointF(30.5, 150.5) << -1;
        QTest::newRow("ring") << ring << kWallSquare << QPointF(200.5, 150.5) << QPointF(70.5, 150.5) << 2;
    }
    // The band's pixels inside, each edge within a pixel of them, an erased gap and a ring's inside
    // open.
    void wallOutlinesHoldItsPixels()
    {
        QFETCH(PathItem, path);
        QFETCH(int, square);
        QFETCH(QPointF, open);
        QFETCH(QPointF, walled);
        QFETCH(int, outlines);
        const std::vector<QPolygonF> lines = paintedOutlines(path, QRect(QPoint(0, 0), kTown), square);
        const QImage pixels = drawnPixels(path);
        QCOMPARE(pixelLeftOut(pixels, lines), QPoint(-1, -1));
        QVERIFY(farthestFromPixels(pixels, lines) <= 1.0 + 1e-9);
        if (open.x() >= 0) {
            QVERIFY(!opaqueAt(pixels, int(open.x()), int(open.y())));
            QCOMPARE(depthIn(lines, open), 0);
        }
        QVERIFY(depthIn(lines, walled) > 0);
        if (outlines >= 0)
            QCOMPARE(int(lines.size()), outlines);
    }

    // Only walls block sight, only in the area asked for, only on the layers asked for.
    void onlyWallsOfIncludedLayersInTheArea()
    {
        const QImage house = houseBitmap();
        PathItem road = wall({{20, 250}, {380, 250}}, 8);
        road.style.blocksSight = false;
        road = reshaped(std::move(road));
        const TownItems town = townOf({building(house, {}, 100, QPoint(20, 20)), road, wall({{20, 150}, {380, 150}}, 8),
                                      building(house, {}, 100, QPoint(300, 20))});
        const QRect whole(QPoint(0, 0), kTown);
        const auto onlyFirst = [](LayerId layer) { return layer == kFirstLayer; };
        const auto onlySecond = [](LayerId layer) { return layer != kFirstLayer; };
        const auto none = [](LayerId) { return false; };

        const std::vector<QPolygonF> first = sightLines(town, onlyFirst, whole);
        QVERIFY(!first.empty());
        for (const QPolygonF& outline : first)
            QVERIFY(QRectF(20, 20, house.width(), house.height()).contains(outline.boundingRect()));
        const std::vector<QPolygonF> second = sightLines(town, onlySecond, whole);
        QCOMPARE(depthIn(second, QPointF(100.5, 150.5)), 1); // the wall
        QCOMPARE(depthIn(second, QPointF(100.5, 250.5)), 0); // the road
        QCOMPARE(depthIn(second, QPointF(300 + house.width() / 2 + 0.5, 20 + house.height() / 2 + 0.5)), 1);
        QVERIFY(sightLines(town, none, whole).empty());
        QCOMPARE(sightLines(town, everyLayer, whole).size(), first.size() + second.size());

        // A part of the town holding only the wall's middle gives the wall alone, cut to the part.
        const std::vector<QPolygonF> middle = sightLines(town, everyLayer, QRect(150, 100, 100, 100));
        QCOMPARE(middle.size(), std::size_t(1));
        QCOMPARE(middle.front().boundingRect().left(), 150.0);
        QCOMPARE(middle.front().boundingRect().right(), 250.0);
    }
};

QTEST_GUILESS_MAIN(TestSightLines)
#include "test_sight_lines.moc"
