// The eraser: chosen from the Tools menu instead of drawing mode, a left drag takes the paint of
// the current layer's strokes and paths off in the brush's shape, and paints the town's
// background into the base where none lies, as one undo step; other buttons erase nothing.
#include "app/main_window.h"
#include "canvas/tool_registry.h"
#include "canvas/tool_router.h"
#include "canvas/town_canvas.h"
#include "support/scripted_platform.h"
#include "tools/building_tool.h"
#include "tools/drawing_mode.h"
#include "tools/eraser_tool.h"

#include "town/ground_fill.h"
#include "town/items/town_item.h"

#include <QAction>
#include <QtTest>

using namespace burgolan;
using namespace burgolan::test;

namespace {

// The fixture fills its whole town with this colour, so a pixel that still equals it was never
// painted. The checks need the style's BackColor to be a different colour.
const QColor kGround(200, 60, 40);

struct EraserFixture {
    ScopedScriptedPlatform scripted;
    MainWindow window;
    // The town is replaced before the tool is chosen. The tests count on that leaving no undo step
    // and an unchanged document behind, so whatever shows up later comes from the drag.
    EraserFixture(int brushSize)
    {
        QImage town(300, 200, QImage::Format_RGB32);
        town.fill(kGround);
        window.document().replaceTown(std::move(town));
        window.drawingMode().brush().brush_size = std::int16_t(brushSize);
        window.menus().mEraser->trigger();
    }
    QColor at(int x, int y) const { return window.document().image().pixelColor(x, y); }
    QColor back() { return window.style().BackColor; }
    // Goes straight to the router, without widget events. There is a single move from start to
    // end, so the tool has to fill the gap itself; the move names no changed button, only the held
    // one.
    void drag(QPointF from, QPointF to, Qt::MouseButton button = Qt::LeftButton)
    {
        window.router().press(pointerAt(from, button));
        window.router().move(pointerAt(to, Qt::NoButton, button));
        window.router().release(pointerAt(to, button));
    }
};

} // namespace

class TestEraser : public QObject {
    Q_OBJECT

private slots:
    void itIsAToolOfItsOwn()
    {
        EraserFixture f(4);
        QVERIFY(f.window.menus().mEraser->isChecked());
        QCOMPARE(f.window.tools().current(), static_cast<Tool*>(&f.window.eraser()));
        QCOMPARE(f.window.PictureTown()->mousePointer(), int(kEraserPointer));
        f.window.menus().mDrawing->trigger();
        QVERIFY(!f.window.menus().mEraser->isChecked());
        QCOMPARE(f.window.tools().current(), static_cast<Tool*>(&f.window.drawingMode()));
        f.window.menus().mDrawing->trigger();
        QCOMPARE(f.window.tools().current(), static_cast<Tool*>(&f.window.buildingTool()));
    }

    // A fast drag clears one unbroken band as wide as the brush, and nothing beside it.
    void dragClearsABandInTheBrushShape_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("radius 2") << 2;
        QTest::newRow("radius 9") << 9;
    }
    void dragClearsABandInTheBrushShape()
    {
        QFETCH(int, size);
        EraserFixture f(size);
        f.drag({40, 100}, {260, 100});
        for (int x = 40; x <= 260; ++x) {
            QCOMPARE(f.at(x, 100), f.back());
            // With size 9 this reads row 92, just inside the band's upper edge, while the next
            // check reads row 111, just outside the lower one. The rows between are left open for
            // rounding at the rim.
            QCOMPARE(f.at(x, 100 - size + 1), f.back());
            QCOMPARE(f.at(x, 100 + size + 2), kGround);
        }
        // The ends reach no further than the sides do: for size 9, x = 29 and x = 271 must still
        // be ground.
        QCOMPARE(f.at(40 - size - 2, 100), kGround);
        QCOMPARE(f.at(260 + size + 2, 100), kGround);
        QVERIFY(f.window.PictureTown()->overlay().items().size() == 1); // the outline, on screen only
    }

    void aDragIsOneUndoStep()
    {
        EraserFixture f(5);
        const QImage before = f.window.document().image().copy();
        f.drag({50, 50}, {200, 150});
        QCOMPARE(f.window.document().undoText(), QStringLiteral("Erase"));
        f.window.document().undo();
        QCOMPARE(f.window.document().image(), before);
        // A drag recorded as several steps would leave some behind after the single undo.
        QVERIFY(!f.window.document().canUndo());
    }

    // The topmost paint under the eraser goes: a road's gap over a house shows the house, a
    // stroke's gap over the road shows the road, and the road's gap over the ground shows the
    // ground, never the background; the gap goes with the road. A house is not eaten, nor is
    // the ground, and a stroke on another layer keeps its paint.
    void takesTheTopmostPaintOfTheCurrentLayer()
    {
        EraserFixture f(6);
        TownDocument& document = f.window.document();
        const QColor grass(80, 150, 60);
        QVERIFY(fillGround(document, grass));
        const QColor houseColour(40, 120, 60);
        QImage house(40, 40, QImage::Format_ARGB32_Premultiplied);
        house.fill(houseColour);
        document.addItem(BuildingItem{house, QPoint(80, 80)}, QStringLiteral("Stamp"));
        document.addItem(BuildingItem{house, QPoint(200, 20)}, QStringLiteral("Stamp"));
        PathItem road;
        road.points = {{20, 100}, {280, 100}};
        road.style.width = 16;
        road.style.colour = QColor(90, 90, 90);
        const ItemId roadId = document.addItem(reshaped(road), QStringLiteral("Path"));
        StrokeItem paint{QColor(0, 0, 200), QColor(0, 0, 200), 4, {}};
        for (double y = 60; y < 140; y += 2)
            paint.dabs.emplace_back(150, y);
        document.addItem(paint, QStringLiteral("Draw"));
        document.apply(AddLayer{0, LayerLook{QStringLiteral("Notes")}, 0}, QStringLiteral("Add Layer"));
        const LayerId below = document.items().layers().front().id;
        StrokeItem other{QColor(200, 200, 0), QColor(200, 200, 0), 4, {{260, 30}, {262, 30}}};
        document.apply(AddItem{0, other, OrderPlace::top(), below}, QStringLiteral("Draw"));
        const QImage before = document.image().copy();

        f.drag({100, 100}, {240, 100}); // along the road, over the house and across the stroke
        f.drag({215, 30}, {270, 30});   // over the other house, the ground and another layer's stroke
        QCOMPARE(f.at(100, 100), houseColour);
        QCOMPARE(f.at(150, 100), QColor(90, 90, 90));
        QCOMPARE(f.at(150, 70), QColor(0, 0, 200));
        QCOMPARE(f.at(200, 100), grass);
        QCOMPARE(f.at(220, 30), houseColour);
        QCOMPARE(f.at(250, 30), grass);
        QCOMPARE(f.at(100, 60), grass);
        // Under the ground, another layer's paint is the ground's to cover, and stays.
        QVERIFY(std::get<StrokeItem>(*document.items().find(document.items().topmostOf(below))).erased.empty());

        // The gap goes with the road.
        document.moveItems({roadId}, QPoint(0, 50), QStringLiteral("Move"));
        QCOMPARE(f.at(200, 150), grass);
        QCOMPARE(f.at(200, 100), grass);
        QCOMPARE(f.at(60, 150), QColor(90, 90, 90));
        for (int k = 0; k < 3; ++k)
            document.undo();
        QCOMPARE(document.image(), before);
    }

    void otherButtonsEraseNothing()
    {
        EraserFixture f(5);
        f.drag({50, 50}, {200, 150}, Qt::RightButton);
        f.drag({50, 50}, {200, 150}, Qt::MiddleButton);
        QVERIFY(!f.window.document().isChanged());
        QCOMPARE(f.at(50, 50), kGround);
    }
};

QTEST_MAIN(TestEraser)
#include "test_eraser.moc"
