// A path with one point moved is drawn again where its look changed, and only there: the town
// comes out as a town that had the moved path drawn in it from the start, and for a solid band
// a point near one end leaves the far end of a long path alone (every span after the point
// starts further along the curve, which places dashes but not a solid band).
#include "town/items/path_item.h"
#include "town/town_document.h"

#include <QRegion>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace burgolan;

namespace {

QImage groundTown()
{
    QImage town(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < town.height(); ++y)
        for (int x = 0; x < town.width(); ++x)
            town.setPixel(x, y, qRgb(40 + x % 50, 90 + y % 60, 150));
    return town;
}

// A long path from the left edge to the right one, waving, a point every 20 pixels.
PathItem longPath(bool dashed)
{
    PathItem path;
    for (int k = 0; k < 30; ++k)
        path.points.emplace_back(10 + 20.5 * k, 240 + 60 * std::sin(k * 0.4));
    path.style.width = 14;
    path.style.edgeWidth = 3;
    if (dashed) {
        path.style.dash = 9;
        path.style.gap = 5;
    }
    return reshaped(path);
}

} // namespace

class TestPathEdits : public QObject {
    Q_OBJECT
private slots:
    void movedPointDrawsWhereTheLookChanged_data()
    {
        QTest::addColumn<bool>("dashed");
        QTest::newRow("solid") << false;
        QTest::newRow("dashed") << true;
    }

    void movedPointDrawsWhereTheLookChanged()
    {
        QFETCH(bool, dashed);
        TownDocument document;
        document.replaceTown(groundTown());
        const PathItem path = longPath(dashed);
        const ItemId id = document.addItem(path);
        QVERIFY(id != 0);

        PathItem moved = path;
        moved.points[2] += QPointF(4, -3);
        moved = reshaped(moved);
        QSignalSpy changed(&document, &TownDocument::changed);
        QVERIFY(document.replaceItems({{id, moved}}));

        TownDocument fresh;
        fresh.replaceTown(groundTown());
        QVERIFY(fresh.addItem(moved) != 0);
        QCOMPARE(document.image(), fresh.image());

        QRegion redrawn;
        for (const QList<QVariant>& signal : changed)
            redrawn += signal.at(0).toRect();
        QVERIFY(redrawn.contains(moved.points[2].toPoint()));
        // The dashes of every span after the point move along it; a solid band's stay drawn.
        const QPoint farEnd = moved.points.back().toPoint();
        QCOMPARE(redrawn.contains(farEnd), dashed);
    }
};

QTEST_GUILESS_MAIN(TestPathEdits)
#include "test_path_edits.moc"
