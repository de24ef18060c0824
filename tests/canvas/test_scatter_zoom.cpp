// A scatter drag is as dense zoomed out as at full size: where one pointer step spans several
// buildings' spacing, the spacing rule is asked along it; at full size each step is asked once,
// however long, as it always was. Follow the Drag turns each scattered building to the drag's
// direction; Centre on Pointer puts each building's centre at the pointer.
#include "app/main_window.h"
#include "app/menu_actions.h"
#include "core/rotation/scatter_turn.h"
#include "canvas/canvas_overlay.h"
#include "canvas/tool_router.h"
#include "canvas/town_canvas.h"
#include "palette/building_palette.h"
#include "palette/load_building_list.h"
#include "platform/settings.h"
#include "support/list_fixture.h"
#include "support/scripted_platform.h"
#include "tools/building_tool.h"
#include "town/town_document.h"

#include <QAction>
#include <QtTest>

using namespace burgolan;
using namespace burgolan::test;

namespace {

struct ScatterFixture {
    ScopedScriptedPlatform scripted;
    ListFixture list;
    MainWindow window;
    ScatterFixture()
    {
        list.writeBitmap(QStringLiteral("a.bmp"), {20, 10}, Qt::red);
        list.writeBitmap(QStringLiteral("b.bmp"), {20, 10}, Qt::blue);
        list.writeList(QStringLiteral("two.txt"), {listLine(QStringLiteral("A"), QStringLiteral("a.bmp")),
                                                   listLine(QStringLiteral("B"), QStringLiteral("b.bmp"))});
        window.palette().list_folder = list.folder();
        window.palette().list_file = list.path(QStringLiteral("two.txt"));
        load_building_list(window.palette());
        QImage town(4000, 300, QImage::Format_RGB32);
        town.fill(Qt::white);
        window.document().replaceTown(std::move(town));
    }
    // Buildings a drag of `length` town pixels along a row places, in pointer steps of `step`
    // screen pixels at `zoom`.
    long long drag(double zoom, double length, double step)
    {
        window.PictureTown()->setZoom(zoom);
        const double from = 100 * zoom;
        const double y = 150 * zoom;
        const long long before = window.buildingTool().buildings_drawn;
        window.router().press(pointerAt(QPointF(from, y), Qt::LeftButton));
        for (double x = from + step; x <= from + length * zoom; x += step)
            window.router().move(pointerAt(QPointF(x, y), Qt::NoButton, Qt::LeftButton));
        window.router().release(pointerAt(QPointF(from + length * zoom, y), Qt::LeftButton));
        return window.buildingTool().buildings_drawn - before;
    }
};

} // namespace

class TestScatterZoom : public QObject {
    Q_OBJECT
private slots:
    void init() { programSettings()->clear(); }

    void asDenseAtEveryZoom_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::newRow("1/16") << 1.0 / 16;
        QTest::newRow("1/8") << 1.0 / 8;
        QTest::newRow("1/4") << 0.25;
        QTest::newRow("1/2") << 0.5;
    }
    void asDenseAtEveryZoom()
    {
        QFETCH(double, zoom);
        ScatterFixture full;
        const long long atFullSize = full.drag(1, 3200, 1);
        QVERIFY(atFullSize > 50);
        ScatterFixture zoomed;
        // Fast pointer steps of 10 screen pixels: 160 town pixels each at 1/16.
        const long long out = zoomed.drag(zoom, 3200, 10);
        QVERIFY2(std::abs(double(out - atFullSize)) <= 0.1 * double(atFullSize),
                 qPrintable(QStringLiteral("%1 buildings zoomed out, %2 at full size").arg(out).arg(atFullSize)));
    }

    void followTheDragTurnsToItsDirection()
    {
        QCOMPARE(dragDegrees(0, 0, 10, 0), 0);
        QCOMPARE(dragDegrees(0, 0, 10, 10), 45);
        QCOMPARE(dragDegrees(0, 0, 0, 10), 90);
        QCOMPARE(dragDegrees(0, 0, -10, 0), 180);
        QCOMPARE(dragDegrees(0, 0, 0, -10), 270);

        ScatterFixture f;
        f.window.menus().mTurnFollow->trigger();
        f.window.router().press(pointerAt(QPointF(100, 20), Qt::LeftButton));
        for (int k = 1; k <= 120; ++k)
            f.window.router().move(pointerAt(QPointF(100 + k, 20 + k), Qt::NoButton, Qt::LeftButton));
        f.window.router().release(pointerAt(QPointF(220, 140), Qt::LeftButton));
        const std::vector<ItemId> ids = f.window.document().items().ids();
        QVERIFY(ids.size() > 3);
        // After the first stamp, each follows the drag down to the right.
        for (std::size_t k = 1; k < ids.size(); ++k) {
            const auto& building = std::get<BuildingItem>(*f.window.document().items().find(ids[k]));
            QCOMPARE(building.turn.degrees, 45);
            QCOMPARE(building.turn.direction, TurnDirection::Clockwise);
        }
    }

    void centreOnPointerPutsTheMiddleThere()
    {
        ScatterFixture f;
        QVERIFY(!f.window.menus().mCentreOnPointer->isChecked()); // off at start
        f.window.menus().mCentreOnPointer->trigger();
        f.window.router().press(pointerAt(QPointF(100, 100), Qt::LeftButton));
        f.window.router().release(pointerAt(QPointF(100, 100), Qt::LeftButton));
        const auto& stamped = std::get<BuildingItem>(*f.window.document().items().find(f.window.document().items().topmost()));
        QCOMPARE(stamped.topLeft, QPoint(90, 95));
        // The preview too, and Toggle Alignment's corner does not move it while centring.
        f.window.menus().mAlign->trigger();
        f.window.router().move(pointerAt(QPointF(200, 150), Qt::NoButton));
        bool centred = false;
        for (const OverlayItem& item : f.window.PictureTown()->overlay().items())
            centred = centred || item.topLeft == QPoint(190, 145);
        QVERIFY(centred);
        f.window.menus().mCentreOnPointer->trigger();
        f.window.router().press(pointerAt(QPointF(300, 100), Qt::LeftButton));
        f.window.router().release(pointerAt(QPointF(300, 100), Qt::LeftButton));
        const auto& cornered = std::get<BuildingItem>(*f.window.document().items().find(f.window.document().items().topmost()));
        QVERIFY(cornered.topLeft != QPoint(290, 95));
    }

    // At full size a long pointer step is asked once, as it always was: one building for it.
    void fullSizeStepsAreAskedOnce()
    {
        ScatterFixture f;
        QCOMPARE(f.drag(1, 1000, 500), 2LL);
    }
};

QTEST_MAIN(TestScatterZoom)
#include "test_scatter_zoom.moc"
