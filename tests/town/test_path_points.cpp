// A path's points edited one at a time: the handle a press takes at any zoom, where a click on
// the curve puts a new point (and where it puts none), and how few points a path may keep.
#include "town/selection/path_points.h"

#include <QtTest>

using namespace burgolan;

namespace {

// Straight (smoothness 0) so that where the curve runs is plain: along y = 50 from x = 10 to 90,
// then down to y = 90, 8 wide.
PathItem corner(bool closed = false, PathFill fill = PathFill::None)
{
    PathItem path;
    path.points = {{10, 50}, {90, 50}, {90, 90}};
    path.smoothness = 0;
    path.closed = closed;
    path.style.fill = fill;
    path.style.edgeWidth = fill == PathFill::None ? 0 : 2;
    return reshaped(path);
}

PathItem withPoints(std::vector<QPointF> points, bool closed)
{
    PathItem path;
    path.points = std::move(points);
    path.closed = closed;
    return reshaped(path);
}

} // namespace

class TestPathPoints : public QObject {
    Q_OBJECT

private slots:
    void handleUnderAPress_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<int>("handle"); // -1: none

        QTest::newRow("on the point") << 1.0 << QPointF(90, 50) << 1;
        QTest::newRow("just within reach") << 1.0 << QPointF(10, 55.9) << 0;
        QTest::newRow("just beyond reach") << 1.0 << QPointF(10, 56.1) << -1;
        // Zoomed in, the same town distance is more screen pixels.
        QTest::newRow("zoomed in, beyond") << 4.0 << QPointF(10, 52) << -1;
        QTest::newRow("zoomed in, within") << 4.0 << QPointF(10, 51.4) << 0;
        // Zoomed out, far more town pixels are within reach.
        QTest::newRow("zoomed out, within") << 0.25 << QPointF(10, 72) << 0;
        // Both points lie within reach: the nearer one.
        QTest::newRow("nearer of two") << 0.1 << QPointF(90, 72) << 2;
        QTest::newRow("nearer of two, other side") << 0.1 << QPointF(90, 68) << 1;
    }

    void handleUnderAPress()
    {
        QFETCH(double, scale);
        QFETCH(QPointF, at);
        QFETCH(int, handle);
        const std::optional<std::size_t> found = pointHandleAt(corner(), at, scale);
        QCOMPARE(found ? int(*found) : -1, handle);
    }

    void clickOnTheCurvePutsAPointInItsPlace_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("fill");
        QTest::addColumn<QPointF>("click");
        QTest::addColumn<int>("index"); // -1: no point goes in
        QTest::addColumn<QPointF>("point");

        const int none = int(PathFill::None);
        const int colour = int(PathFill::Colour);
        QTest::newRow("first span, off its middle") << false << none << QPointF(30, 53) << 1 << QPointF(30, 50);
        QTest::newRow("second span") << false << none << QPointF(88, 70) << 2 << QPointF(90, 70);
        QTest::newRow("beside the band") << false << none << QPointF(30, 56) << -1 << QPointF();
        QTest::newRow("beyond the open end") << false << none << QPointF(7, 50) << -1 << QPointF();
        // A closed path goes back from its last point to its first: a point there goes last.
        QTest::newRow("closing span") << true << none << QPointF(50, 70) << 3 << QPointF(50, 70);
        QTest::newRow("area's edge") << true << colour << QPointF(50, 51) << 1 << QPointF(50, 50);
        QTest::newRow("area's inside") << true << colour << QPointF(75, 60) << -1 << QPointF();
    }

    void clickOnTheCurvePutsAPointInItsPlace()
    {
        QFETCH(bool, closed);
        QFETCH(int, fill);
        QFETCH(QPointF, click);
        QFETCH(int, index);
        QFETCH(QPointF, point);
        const PathItem path = corner(closed, PathFill(fill));
        const std::optional<PointInsertion> insertion = insertionOnCurve(path, click);
        QCOMPARE(insertion ? int(insertion->index) : -1, index);
        if (!insertion)
            return;
        QVERIFY(std::abs(insertion->at.x() - point.x()) < 1e-9 && std::abs(insertion->at.y() - point.y()) < 1e-9);
        const PathItem grown = withPointInserted(path, *insertion);
        std::vector<QPointF> expected = path.points;
        expected.insert(expected.begin() + index, insertion->at);
        QCOMPARE(grown.points, expected);
        QCOMPARE(grown.closed, closed);
        QVERIFY(grown.style == path.style);
        // A point put in on a straight curve leaves it where it ran: the same pixels, one more span.
        QCOMPARE(grown.shape->spans.size(), path.shape->spans.size() + 1);
        QCOMPARE(grown.shape->bounds, path.shape->bounds);
    }

    void movedPointReshapesThePath()
    {
        const PathItem path = corner();
        const PathItem moved = withPointMoved(path, 2, QPointF(120, 20.5));
        QCOMPARE(moved.points, (std::vector<QPointF>{{10, 50}, {90, 50}, {120, 20.5}}));
        QVERIFY(moved.shape != path.shape);
        QCOMPARE(moved.shape->spans.back().line.back(), QPointF(120, 20.5));
        QVERIFY(moved.shape->bounds.contains(QPoint(120, 20)));
    }

    void removedPointKeepsEnoughToDraw_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("kept"); // the path is still a path without the point

        QTest::newRow("open, three") << 3 << false << true;
        QTest::newRow("open, two") << 2 << false << false;
        QTest::newRow("closed, four") << 4 << true << true;
        QTest::newRow("closed, three") << 3 << true << false;
    }

    void removedPointKeepsEnoughToDraw()
    {
        QFETCH(int, points);
        QFETCH(bool, closed);
        QFETCH(bool, kept);
        std::vector<QPointF> all;
        for (int k = 0; k < points; ++k)
            all.emplace_back(10 + 20 * k, 10 + 30 * (k % 2));
        const PathItem path = withPoints(all, closed);
        const std::optional<PathItem> shorter = withPointRemoved(path, 1);
        QCOMPARE(shorter.has_value(), kept);
        if (!shorter)
            return;
        all.erase(all.begin() + 1);
        QCOMPARE(shorter->points, all);
        QCOMPARE(shorter->shape->spans.size(), closed ? all.size() : all.size() - 1);
    }
};

QTEST_APPLESS_MAIN(TestPathPoints)
#include "test_path_points.moc"
