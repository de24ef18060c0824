// The eraser: chosen from the Tools menu instead of drawing mode, a left drag paints the town's
// background in the brush's shape as one undo step; other buttons erase nothing.
#include "app/main_window.h"
#include "canvas/tool_registry.h"
#include "canvas/tool_router.h"
#include "canvas/town_canvas.h"
#include "support/scripted_platform.h"
#include "tools/building_tool.h"
#include "tools/drawing_mode.h"
#include "tools/eraser_tool.h"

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
        QCOMPARE(f.window.PictureTown()->mousePointer(), int(kCustomPointer));
        f.window.menus().mDrawing->trigger();
        QVERIFY(!f.window.menus().mEraser->isChecked());
        QCOMPARE(f.window.tools().current(), static_cast<Tool*>(&f.window.drawingMode()));
        // Drawing mode is a toggle: triggering it a second time switches it off and leaves the
        // building tool current, not the eraser that was chosen before it.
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
