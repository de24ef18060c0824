// Houses lining a street: each faces it (its picture's bottom edge, marked red here, is its side
// nearest the street), stands back from the street's edge, follows its neighbour by its width and
// the gap, overlaps no other house, and is left out where something must not be covered.
#include "core/curve/curve_text.h"
#include "town/lining/street_lining.h"

#include <QPainter>
#include <QtTest>

#include <cmath>

using namespace burgolan;

Q_DECLARE_METATYPE(burgolan::PathItem)

namespace {

// A house on magenta with a red front along its bottom edge.
QImage house(int width, int height)
{
    QImage bitmap(width, height, QImage::Format_RGB32);
    bitmap.fill(qRgb(255, 0, 255));
    QPainter painter(&bitmap);
    painter.fillRect(0, 0, width, height, QColor(120, 110, 100));
    painter.fillRect(0, height - 3, width, 3, QColor(220, 0, 0));
    return bitmap;
}

PathItem street(std::vector<QPointF> points, bool closed = false)
{
    PathItem path;
    path.points = std::move(points);
    path.closed = closed;
    path.smoothness = 80;
    path.style.width = 20;
    return reshaped(std::move(path));
}

struct Pixels {
    QPointF red, body; // mean town point of the front's pixels, and of the rest
};

Pixels pixelsOf(const BuildingItem& building)
{
    QPointF red, body;
    int reds = 0, bodies = 0;
    for (int y = 0; y < building.picture.height(); ++y)
        for (int x = 0; x < building.picture.width(); ++x) {
            const QRgb p = building.picture.pixel(x, y);
            if (qAlpha(p) != 255)
                continue;
            const QPointF at = QPointF(building.topLeft) + QPointF(x + 0.5, y + 0.5);
            if (qRed(p) > 180 && qGreen(p) < 60)
                red += at, ++reds;
            else
                body += at, ++bodies;
        }
    return {reds ? red / reds : QPointF(), bodies ? body / bodies : QPointF()};
}

double distanceTo(const CurveLine& curve, QPointF p)
{
    const QPointF on = curve.pointAt(curve.nearestAlong(p));
    return std::hypot(p.x() - on.x(), p.y() - on.y());
}

} // namespace

class TestStreetLining : public QObject {
    Q_OBJECT

private slots:
    void facingTurnsThePictureBottomTowardsTheStreet()
    {
        QCOMPARE(facingTurn({0, 1}), 0);
        QCOMPARE(facingTurn({-1, 0}), 90);
        QCOMPARE(facingTurn({0, -1}), 180);
        QCOMPARE(facingTurn({1, 0}), 270);
    }

    void linesBothSidesFacingTheStreet_data()
    {
        QTest::addColumn<PathItem>("path");
        QTest::newRow("straight") << street({{40, 300}, {1160, 300}});
        QTest::newRow("curved") << street({{40, 500}, {300, 200}, {650, 450}, {900, 150}, {1160, 400}});
        QTest::newRow("closed") << street({{200, 150}, {1000, 150}, {1000, 550}, {200, 550}}, true);
    }
    void linesBothSidesFacingTheStreet()
    {
        QFETCH(PathItem, path);
        LiningOptions options;
        options.setback = 5;
        options.gap = 8;
        options.jitter = 4;
        const std::vector<LiningHouse> houses{{house(30, 20), QStringLiteral("Cottage")},
                                              {house(44, 26), QStringLiteral("House")}};
        const std::vector<BuildingItem> placed = lineStreet(path, houses, options);
        const CurveLine curve(path.shape->spans, path.loops());
        QVERIFY2(placed.size() > curve.length() / 60, qPrintable(QString::number(placed.size())));
        int left = 0, right = 0;
        for (std::size_t k = 0; k < placed.size(); ++k) {
            const BuildingItem& b = placed[k];
            QCOMPARE(b.scale, kFullScale);
            QCOMPARE(b.turn.direction, TurnDirection::Clockwise);
            const Pixels p = pixelsOf(b);
            // Facing the street: its front is nearer to it than its body.
            QVERIFY2(distanceTo(curve, p.red) < distanceTo(curve, p.body),
                     qPrintable(QStringLiteral("house %1 at %2, %3 turns its back").arg(k).arg(b.topLeft.x()).arg(b.topLeft.y())));
            // Standing back from the street's edge: no opaque pixel on the street or its setback.
            for (int y = 0; y < b.picture.height(); y += 2)
                for (int x = 0; x < b.picture.width(); x += 2)
                    if (qAlpha(b.picture.pixel(x, y)) == 255)
                        QVERIFY(distanceTo(curve, QPointF(b.topLeft) + QPointF(x + 0.5, y + 0.5)) > 10 + options.setback - 2);
            for (std::size_t j = 0; j < k; ++j)
                QVERIFY2(!opaqueOverlap(b, placed[j]), qPrintable(QStringLiteral("houses %1 and %2 overlap").arg(j).arg(k)));
            const QPointF on = curve.pointAt(curve.nearestAlong(p.body));
            const QPointF d = curve.directionAt(curve.nearestAlong(p.body));
            (QPointF::dotProduct(p.body - on, QPointF(d.y(), -d.x())) > 0 ? left : right)++;
        }
        QVERIFY(left > 3 && right > 3);
    }

    // On a straight street the houses of a side follow one another by their width and the gap,
    // and the jitter never more.
    void spacesByWidthAndGap()
    {
        LiningOptions options;
        options.sides = StreetSides::Left;
        options.gap = 10;
        options.jitter = 4;
        const std::vector<BuildingItem> placed = lineStreet(street({{0, 300}, {1200, 300}}), {{house(30, 20), {}}}, options);
        QVERIFY(placed.size() > 20);
        for (std::size_t k = 1; k < placed.size(); ++k) {
            const int step = placed[k].topLeft.x() - placed[k - 1].topLeft.x();
            QVERIFY2(step >= 30 + 10 - 1 && step <= 30 + 10 + 4 + 1, qPrintable(QString::number(step)));
            QCOMPARE(placed[k].turn.degrees, 0); // above the street, its bottom already faces it
            QVERIFY(placed[k].topLeft.y() + placed[k].picture.height() <= 300 - 10);
        }
        // Scaled, they are that much larger and as far apart.
        options.scale = 200;
        const std::vector<BuildingItem> big = lineStreet(street({{0, 300}, {1200, 300}}), {{house(30, 20), {}}}, options);
        QCOMPARE(big.front().picture.size(), QSize(60, 40));
        QVERIFY(big[1].topLeft.x() - big[0].topLeft.x() >= 60 + 10 - 1);
    }

    // A place where the house would cover something (here a crossing road) is passed over.
    void passesOverWhatItMustNotCover()
    {
        const QRect crossing(560, 0, 80, 600);
        const LiningBlocked blocked = [&](const BuildingItem& b) {
            return QRect(b.topLeft, b.picture.size()).intersects(crossing);
        };
        const std::vector<BuildingItem> placed =
            lineStreet(street({{0, 300}, {1200, 300}}), {{house(30, 20), {}}}, LiningOptions{}, blocked);
        QVERIFY(placed.size() > 20);
        for (const BuildingItem& b : placed)
            QVERIFY(!QRect(b.topLeft, b.picture.size()).intersects(crossing));
    }
};

QTEST_MAIN(TestStreetLining)
#include "test_street_lining.moc"
