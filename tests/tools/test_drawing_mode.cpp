#include "app/main_window.h"
#include "canvas/tool_router.h"
#include "canvas/town_canvas.h"
#include "core/random_source.h"
#include "support/canvas_mouse.h"
#include "support/drawing_fixture.h"
#include "tools/building_tool.h"
#include "tools/drawing_mode.h"
#include "tools/drawing_options_window.h"
#include "tools/preset_box.h"

#include <QAction>
#include <QCheckBox>
#include <QScrollBar>
#include <QtTest>

#include <set>

using namespace burgolan;
using namespace burgolan::test;

namespace {

const QColor kWhite(Qt::white);

struct FakeLabel : Tool {
    int moves = 0;
    int presses = 0;
    bool pending = false;
    bool waiting() const override { return pending; }
    void move(const ToolEvent&) override { ++moves; }
    void press(const ToolEvent&) override { ++presses; }
};

struct FakeRotation : Tool {
    int calls = 0;
    bool applying = false;
    bool busy() const override { return applying; }
    void press(const ToolEvent&) override { ++calls; }
    void move(const ToolEvent&) override { ++calls; }
    void release(const ToolEvent&) override { ++calls; }
};

} // namespace

class TestDrawingMode : public QObject {
    Q_OBJECT
private slots:
    // Press and release each paint an undisplaced dab, rough edges or not, in the exact
    // brush colour with no blended edge pixels, and leave the outline on the overlay only.
    void pressAndReleasePaintUndisplacedDabs_data()
    {
        QTest::addColumn<bool>("press");
        QTest::addColumn<int>("button");
        QTest::newRow("left press") << true << int(Qt::LeftButton);
        QTest::newRow("right press") << true << int(Qt::RightButton);
        QTest::newRow("middle press") << true << int(Qt::MiddleButton);
        QTest::newRow("left release") << false << int(Qt::LeftButton);
        QTest::newRow("right release") << false << int(Qt::RightButton);
    }
    void pressAndReleasePaintUndisplacedDabs()
    {
        QFETCH(bool, press);
        QFETCH(int, button);
        DrawingFixture f;
        f.options().Check1()->click();
        QVERIFY(f.mode.brush().rough_edges);
        ScriptedRandom random{0.9, 0.9, 0.9, 0.9};
        SharedRandomOverride useScript(random);
        const QPoint at(100, 120);
        if (press)
            mousePress(f.canvas(), at, Qt::MouseButton(button));
        else
            mouseRelease(f.canvas(), at, Qt::MouseButton(button));
        QVERIFY(f.dabAt(at, 4));
        QCOMPARE(random.drawCount(), 0);
        QVERIFY(f.document.isChanged());
        QCOMPARE(f.colours(), (std::set<QRgb>{kWhite.rgb() & 0xffffff, kWaterColour.rgb() & 0xffffff}));
        QVERIFY(f.outlineOnlyAt(at, 4));
    }

    // A click is two dabs at one point: the release's dab, in a colour chosen between press
    // and release, covers the press's dab exactly.
    void clickPaintsTwoDabsAtOnePoint()
    {
        DrawingFixture f;
        const QPoint at(300, 200);
        mousePress(f.canvas(), at, Qt::LeftButton);
        QVERIFY(f.dabAt(at, 4));
        QTest::mouseClick(f.options().pic_path(), Qt::LeftButton);
        mouseRelease(f.canvas(), at, Qt::LeftButton);
        QCOMPARE(f.colours(), (std::set<QRgb>{kWhite.rgb() & 0xffffff, kPathColour.rgb() & 0xffffff}));
        QVERIFY(f.dabAt(at, 4));
        // Outlines of press and release, the second drawn without wiping the first.
        QCOMPARE(f.canvas()->overlay().items().size(), size_t(2));
    }

    // Only the left button alone paints while moving; other buttons paint at press and
    // release only, and the outline follows in every case.
    void dragPaintsWhileMovingOnlyWithLeftAlone_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<bool>("movesPaint");
        QTest::newRow("left") << int(Qt::LeftButton) << 0 << true;
        QTest::newRow("right") << int(Qt::RightButton) << 0 << false;
        QTest::newRow("middle") << int(Qt::MiddleButton) << 0 << false;
        QTest::newRow("left and right") << int(Qt::LeftButton) << int(Qt::RightButton) << false;
    }
    void dragPaintsWhileMovingOnlyWithLeftAlone()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(bool, movesPaint);
        DrawingFixture f;
        const Qt::MouseButton a = Qt::MouseButton(first);
        const Qt::MouseButton b = Qt::MouseButton(second);
        const Qt::MouseButtons held = a | b;
        mousePress(f.canvas(), {50, 50}, a);
        if (b != Qt::NoButton)
            mousePress(f.canvas(), {50, 50}, b, a);
        mouseMove(f.canvas(), {150, 50}, held);
        mouseMove(f.canvas(), {250, 50}, held);
        QVERIFY(f.outlineOnlyAt(QPointF(250, 50), 4));
        // A painting drag is one band from the press on; otherwise nothing between.
        for (int x : {100, 150, 200, 250})
            QCOMPARE(f.painted({x, 50}), movesPaint);
        QCOMPARE(f.painted({250, 50 + 6}), false);
        mouseRelease(f.canvas(), {350, 50}, a, held);
        QVERIFY(f.painted({50, 50}) && f.painted({46, 50}) && !f.painted({44, 50})); // the press's dab
        QVERIFY(f.dabAt({350, 50}, 4));
    }

    void movingWithoutButtonOnlyMovesTheOutline()
    {
        DrawingFixture f;
        const QImage before = f.town().copy();
        mouseMove(f.canvas(), {10, 10}, {});
        mouseMove(f.canvas(), {400, 300}, {});
        QVERIFY(f.outlineOnlyAt(QPointF(400, 300), 4));
        QVERIFY(f.town() == before);
        QVERIFY(!f.document.isChanged());
    }

    // With rough edges on, a dragged dab is shifted by four draws of the shared source
    // (sizes first, then signs); the outline stays at the pointer.
    void roughEdgesShiftDraggedDabs()
    {
        DrawingFixture f;
        f.options().Check1()->click();
        // brush 4, h = 2: dx = floor(0.99 * 2) + 1 = 2, dy = 1; 0.0 negates dx, 0.9 keeps dy.
        ScriptedRandom random{0.99, 0.0, 0.0, 0.9};
        SharedRandomOverride useScript(random);
        mouseMove(f.canvas(), {200, 200}, Qt::LeftButton);
        QCOMPARE(random.drawCount(), 4);
        QVERIFY(f.dabAt({198, 201}, 4));
        QVERIFY(!f.painted({203, 199})); // inside a dab at the pointer, outside the shifted one
        QVERIFY(f.outlineOnlyAt(QPointF(200, 200), 4));
    }

    void dabsTakeTheBrushSize()
    {
        DrawingFixture f;
        f.options().BrushSize()->setValue(0);
        mousePress(f.canvas(), {200, 200}, Qt::LeftButton);
        QVERIFY(f.dabAt({200, 200}, 30));
        QVERIFY(f.outlineOnlyAt(QPointF(200, 200), 30));
    }

    // A dab's rim is ForeColor, its inside FillColor: after a text colour, the rim shows it.
    void rimTakesForeColor()
    {
        DrawingFixture f;
        f.style.ForeColor = QColor(255, 0, 0);
        f.options().BrushSize()->setValue(20); // radius 10
        mousePress(f.canvas(), {200, 200}, Qt::LeftButton);
        QCOMPARE(f.town().pixelColor(200, 200), kWaterColour);
        QCOMPARE(f.colours(), (std::set<QRgb>{0xffffff, 0xff0000, kWaterColour.rgb() & 0xffffff}));
        int reds = 0;
        for (int x = 180; x <= 220; ++x)
            reds += f.town().pixelColor(x, 200) == QColor(255, 0, 0);
        QCOMPARE(reds, 2);
    }

    // A pending label takes presses and moves even in drawing mode; the release does not
    // look at it. A rotation being applied drops moves. Building mode gets nothing.
    void routingPrecedence()
    {
        DrawingFixture f;
        FakeLabel label;
        FakeRotation rotation;
        f.router().addTemporary(&label);
        f.router().setBusyGuard(&rotation);
        BuildingTool& building = f.building;

        mousePress(f.canvas(), {60, 60}, Qt::RightButton);
        mouseRelease(f.canvas(), {60, 60}, Qt::RightButton);
        mousePress(f.canvas(), {60, 60}, Qt::LeftButton);
        QCOMPARE(rotation.calls, 0);
        QVERIFY(!building.placing);
        QVERIFY(f.dabAt({60, 60}, 4));

        label.pending = true;
        mousePress(f.canvas(), {150, 150}, Qt::LeftButton);
        mouseMove(f.canvas(), {160, 150}, Qt::LeftButton);
        QCOMPARE(label.presses, 1);
        QCOMPARE(label.moves, 1);
        QVERIFY(!f.painted({150, 150}));
        QVERIFY(!f.painted({160, 150}));
        mouseRelease(f.canvas(), {160, 150}, Qt::LeftButton);
        QVERIFY(f.dabAt({160, 150}, 4));

        label.pending = false;
        rotation.applying = true;
        mouseMove(f.canvas(), {300, 300}, Qt::LeftButton);
        QVERIFY(!f.painted({300, 300}));
        rotation.applying = false;

        f.drawingItem.trigger();
        mousePress(f.canvas(), {400, 400}, Qt::LeftButton);
        QVERIFY(building.placing);
        QVERIFY(!f.painted({400, 400}));
    }

    // Menu off hides the window and keeps it with its settings; the close box unloads it.
    // The pointer is the arrow after the menu and the crosshair after the close box,
    // whatever Hide Mouse Cursor says.
    void toggleAndClose_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::addColumn<int>("pointer");
        QTest::newRow("menu") << false << int(kArrow);
        QTest::newRow("close box") << true << int(kCrosshair);
    }
    void toggleAndClose()
    {
        QFETCH(bool, closeBox);
        QFETCH(int, pointer);
        MainWindow window;
        window.show();
        window.menus().mHideMouse->trigger();
        QAction* drawing = window.menus().mDrawing;
        drawing->trigger();
        QVERIFY(drawing->isChecked());
        auto* mode = window.findChild<DrawingMode*>();
        QPointer<DrawingOptionsWindow> options = mode->optionsWindow();
        QVERIFY(options && options->isVisible());
        QCOMPARE(options->AlwaysOnTop(), -1);
        QCOMPARE(window.PictureTown()->mousePointer(), int(kCustomPointer));

        options->BrushSize()->setValue(10);
        options->ColorScroll(0)->setValue(0);
        options->Check1()->click();
        if (closeBox)
            options->close();
        else
            drawing->trigger();
        QVERIFY(!drawing->isChecked());
        QCOMPARE(window.PictureTown()->mousePointer(), pointer);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(options.isNull(), closeBox);
        if (!closeBox)
            QVERIFY(!options->isVisible());

        drawing->trigger();
        QVERIFY(drawing->isChecked());
        DrawingOptionsWindow* again = mode->optionsWindow();
        QVERIFY(again && again->isVisible());
        QCOMPARE(again == options.data(), !closeBox);
        const BrushSettings& brush = mode->brush();
        QCOMPARE(brush.brush_size, closeBox ? 4 : 20);
        QCOMPARE(brush.rough_edges, !closeBox);
        QCOMPARE(again->Check1()->isChecked(), !closeBox);
        QCOMPARE(window.style().FillColor, closeBox ? kWaterColour : QColor(0, 176, 214));
        QCOMPARE(window.PictureTown()->mousePointer(), int(kCustomPointer));
    }
};

QTEST_MAIN(TestDrawingMode)
#include "test_drawing_mode.moc"
