// What stops a house lining a street: its opaque pixels on another path's band (a road, a wall's
// ring) or on another building. The street being lined, filled areas (a field, the ground Fill
// Ground lays), a hidden layer's items, erased paint and a house's transparent pixels do not.
#include "town/ground_fill.h"
#include "town/lining/lining_obstacles.h"
#include "town/town_document.h"

#include <QTest>

using namespace burgolan;

namespace {

// A 20 x 10 house: its left half transparent, its right half opaque.
BuildingItem house(QPoint topLeft)
{
    QImage picture(20, 10, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x)
            picture.setPixel(x, y, qRgb(120, 100, 90));
    return BuildingItem{picture, topLeft};
}

PathItem path(std::vector<QPointF> points, bool closed = false, PathFill fill = PathFill::None)
{
    PathItem made;
    made.points = std::move(points);
    made.closed = closed;
    made.smoothness = 0;
    made.style.width = 20; // 10 either side of the curve
    made.style.fill = fill;
    return reshaped(std::move(made));
}

struct Town {
    TownDocument document;
    Town() { document.replaceTown(QImage(400, 300, QImage::Format_RGB32), {}, qRgb(240, 232, 212)); }
    ItemId add(TownItem item) { return document.addItem(std::move(item), QStringLiteral("Add")); }
};

} // namespace

class TestLiningObstacles : public QObject {
    Q_OBJECT

private slots:
    void blocksBandsAndBuildingsOnly_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("blocked");
        // The road runs along y = 150: its band covers the pixel rows 139 to 160.
        QTest::newRow("on a crossing road") << "road" << QPoint(100, 145) << true;
        QTest::newRow("its last row on the road's edge") << "road" << QPoint(100, 130) << true;
        QTest::newRow("a pixel clear of the road") << "road" << QPoint(100, 129) << false;
        // The short road ends at x = 200, its round end reaching to 210.
        QTest::newRow("only its transparent half on a road's end") << "short road" << QPoint(201, 145) << false;
        QTest::newRow("its opaque half on a road's end") << "short road" << QPoint(190, 145) << true;
        QTest::newRow("on the street being lined") << "street" << QPoint(100, 145) << false;
        QTest::newRow("on the road of a hidden layer") << "hidden road" << QPoint(100, 145) << false;
        QTest::newRow("on a road where it was erased") << "erased road" << QPoint(100, 145) << false;
        QTest::newRow("on a wall's ring") << "wall" << QPoint(45, 45) << true;
        QTest::newRow("inside a wall's ring") << "wall" << QPoint(150, 120) << false;
        QTest::newRow("on a field's edge") << "field" << QPoint(45, 45) << false;
        QTest::newRow("on the ground's edge") << "ground" << QPoint(0, 0) << false;
        QTest::newRow("over a building") << "building" << QPoint(305, 205) << true;
        QTest::newRow("beside a building") << "building" << QPoint(321, 205) << false;
    }
    void blocksBandsAndBuildingsOnly()
    {
        QFETCH(QString, obstacle);
        QFETCH(QPoint, at);
        QFETCH(bool, blocked);
        Town town;
        ItemId street = town.add(path({{0, 60}, {400, 60}}));
        const ItemId road = obstacle.endsWith(QLatin1String("road")) || obstacle == QLatin1String("street")
                                ? town.add(path({{0, 150}, {obstacle == QLatin1String("short road") ? 200.0 : 400.0, 150}}))
                                : 0;
        if (obstacle == QLatin1String("street"))
            street = road;
        if (obstacle == QLatin1String("hidden road")) {
            LayerLook hidden = town.document.items().findLayer(kFirstLayer)->look;
            hidden.visible = false;
            QVERIFY(town.document.apply(ChangeLayer{kFirstLayer, hidden}, QStringLiteral("Hide")));
        }
        if (obstacle == QLatin1String("erased road")) {
            PathItem erased = std::get<PathItem>(*town.document.items().find(road));
            erased.erased.add({{105, 150}, {115, 150}}, 14);
            QVERIFY(town.document.replaceItems({{road, TownItem(reshaped(erased))}}, QStringLiteral("Erase")));
        }
        const std::vector<QPointF> ring{{50, 50}, {350, 50}, {350, 250}, {50, 250}};
        if (obstacle == QLatin1String("wall"))
            town.add(path(ring, true));
        if (obstacle == QLatin1String("field"))
            town.add(path(ring, true, PathFill::Colour));
        if (obstacle == QLatin1String("ground"))
            town.add(groundPath(town.document.size(), QColor(132, 170, 96)));
        if (obstacle == QLatin1String("building"))
            town.add(house({300, 200})); // its opaque half covers x 310..319
        QCOMPARE(liningBlocked(town.document.items(), street, house(at)), blocked);
    }
};

QTEST_APPLESS_MAIN(TestLiningObstacles)
#include "test_lining_obstacles.moc"
