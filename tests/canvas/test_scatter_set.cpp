// Scattering from a chosen set of buildings, turned and mirrored at random: Ctrl+click marks
// entries, the drag and the space bar pick only among them, and each scattered building is one
// of the exact turns of its own bitmap.
#include "app/main_window.h"
#include "canvas/tool_router.h"
#include "core/placement.h"
#include "core/random_source.h"
#include "core/rotation/scatter_turn.h"
#include "palette/building_palette.h"
#include "palette/load_building_list.h"
#include "palette/palette_panel.h"
#include "palette/selection.h"
#include "platform/settings.h"
#include "support/list_fixture.h"
#include "support/scripted_platform.h"
#include "palette/rotate_building.h"
#include "tools/building_tool.h"
#include "town/town_document.h"

#include <QAction>
#include <QMouseEvent>
#include <QtTest>

#include <set>

using namespace burgolan;
using namespace burgolan::test;

namespace {

const QColor kColours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::darkRed};

// Six entries of 20 x 10 pixels in distinct colours.
void loadSix(MainWindow& window, ListFixture& fixture)
{
    QStringList lines;
    for (int i = 0; i < 6; ++i) {
        const QString file = QStringLiteral("b%1.bmp").arg(i);
        fixture.writeBitmap(file, {20, 10}, kColours[i]);
        lines << listLine(QStringLiteral("B%1").arg(i), file);
    }
    fixture.writeList(QStringLiteral("six.txt"), lines);
    window.palette().list_folder = fixture.folder();
    window.palette().list_file = fixture.path(QStringLiteral("six.txt"));
    load_building_list(window.palette());
}

void ctrlClick(QWidget* widget)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), widget->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                      Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(widget, &press);
}

// The entries a long scatter drag picks, in order.
std::vector<int> scatterPicks(MainWindow& window)
{
    std::vector<int> picks;
    window.buildingTool().no_gap = true;
    window.router().press(pointerAt(QPointF(20, 20), Qt::LeftButton));
    for (int step = 1; step <= 40; ++step) {
        const long long before = window.buildingTool().buildings_drawn;
        window.router().move(pointerAt(QPointF(20 + 25 * (step % 20), 20 + 25 * (step / 20)), Qt::NoButton, Qt::LeftButton));
        if (window.buildingTool().buildings_drawn != before)
            picks.push_back(window.palette().current_building);
    }
    window.router().release(pointerAt(QPointF(20, 20), Qt::LeftButton));
    return picks;
}

} // namespace

class TestScatterSet : public QObject {
    Q_OBJECT
private slots:
    void init() { programSettings()->clear(); }

    void quarterTurnsAndMirrorsDrawOnlyWhatIsOn()
    {
        SeededRandom seeded(11);
        std::set<int> angles;
        int mirrored = 0;
        for (int i = 0; i < 400; ++i) {
            const ScatterTurn turn = drawScatterTurn(ScatterTurns::Quarter, true, seeded);
            angles.insert(turn.degrees);
            mirrored += turn.mirrored;
        }
        QCOMPARE(angles, (std::set<int>{0, 90, 180, 270}));
        QVERIFY(mirrored > 100 && mirrored < 300);
        ScriptedRandom none; // any draw would throw
        QCOMPARE(drawScatterTurn(ScatterTurns::None, false, none).degrees, 0);
        ScriptedRandom last{0.9999};
        QCOMPARE(drawScatterTurn(ScatterTurns::AnyAngle, false, last).degrees, 359);
    }

    void marksChooseTheSetAndClearing()
    {
        ScopedScriptedPlatform scripted;
        ListFixture fixture;
        MainWindow window;
        loadSix(window, fixture);
        PalettePanel& panel = *window.ListHolder();
        ctrlClick(panel.DisplayList(2));
        ctrlClick(panel.DisplayName(4));
        ctrlClick(panel.DisplayList(5));
        ctrlClick(panel.DisplayList(5)); // twice: out again
        QCOMPARE(window.palette().scatterSet(), (std::vector<int>{2, 4}));
        QVERIFY(panel.isMarked(2) && panel.isMarked(4) && !panel.isMarked(5));
        QCOMPARE(window.palette().current_building, 0); // marking does not select
        // The ring sits around the picture, in the picture's own holder, so it scrolls with it.
        auto* ring = panel.findChild<QWidget*>(QStringLiteral("ScatterMark4"));
        QVERIFY(ring && ring->parentWidget() == panel.DisplayList(4)->parentWidget());
        QCOMPARE(ring->geometry(), panel.DisplayList(4)->geometry().adjusted(-4, -4, 4, 4));

        window.menus().mScatterClear->trigger();
        QVERIFY(window.palette().scatterSet().empty() && !panel.isMarked(2));
        ctrlClick(panel.DisplayList(1));
        load_building_list(window.palette()); // another list: marks go
        QVERIFY(window.palette().scatterSet().empty() && !panel.isMarked(1));
    }

    void scatterAndSpacePickOnlyMarkedEntries()
    {
        ScopedScriptedPlatform scripted;
        ListFixture fixture;
        std::vector<int> unmarkedPicks;
        {
            SeededRandom seeded(5);
            SharedRandomOverride use(seeded);
            MainWindow window;
            loadSix(window, fixture);
            unmarkedPicks = scatterPicks(window);
        }
        SeededRandom seeded(5);
        SharedRandomOverride use(seeded);
        MainWindow window;
        loadSix(window, fixture);
        // Marked and cleared again: today's sequence exactly.
        window.palette().toggleScatterMark(3);
        window.palette().clearScatterSet();
        QCOMPARE(scatterPicks(window), unmarkedPicks);

        window.palette().toggleScatterMark(0);
        window.palette().toggleScatterMark(3);
        window.palette().toggleScatterMark(5);
        const std::vector<int> picks = scatterPicks(window);
        QVERIFY(picks.size() > 10);
        std::set<int> seen(picks.begin(), picks.end());
        QCOMPARE(seen, (std::set<int>{0, 3, 5})); // the first entry too, once marked
        for (int i = 0; i < 30; ++i) {
            window.router().keyPress(keyEvent(Qt::Key_Space));
            QVERIFY(seen.count(window.palette().current_building));
        }
    }

    void turnedScatterUsesExactTurnsAndTheirSize()
    {
        ScopedScriptedPlatform scripted;
        ListFixture fixture;
        SeededRandom seeded(3);
        SharedRandomOverride use(seeded);
        MainWindow window;
        loadSix(window, fixture);
        window.menus().mTurnQuarter->trigger();
        window.menus().mMirror->trigger();
        BuildingTool& tool = window.buildingTool();
        tool.no_gap = true;
        std::set<QSize, bool (*)(const QSize&, const QSize&)> sizes(
            [](const QSize& a, const QSize& b) { return std::pair(a.width(), a.height()) < std::pair(b.width(), b.height()); });
        window.router().press(pointerAt(QPointF(20, 20), Qt::LeftButton));
        for (int step = 1; step <= 60; ++step) {
            const long long before = tool.buildings_drawn;
            window.router().move(pointerAt(QPointF(20 + 30 * (step % 15), 20 + 30 * (step / 15)), Qt::NoButton, Qt::LeftButton));
            if (tool.buildings_drawn == before)
                continue;
            BuildingPalette& palette = window.palette();
            const ImageList& current = palette.ImageListBuilding();
            const QImage scattered = current.picture();
            // One of the Rotate command's own turns of the entry's bitmap, maybe mirrored.
            bool exact = false;
            for (int degrees : {0, 90, 180, 270}) {
                QVERIFY(selectBuilding(palette, palette.current_building)); // from the bitmap again
                if (degrees != 0)
                    QVERIFY(rotate_building(palette, degrees, TurnDirection::Clockwise));
                const QImage turned = palette.ImageListBuilding().picture();
                exact = exact || scattered == turned || scattered == turned.mirrored(true, false);
            }
            QVERIFY(palette.ImageListBuilding().replace(scattered));
            QVERIFY(exact);
            // The spacing of the next step measures the turned building.
            QCOMPARE(QSize(current.ImageWidth, current.ImageHeight), current.picture().size());
            sizes.insert(current.picture().size());
        }
        window.router().release(pointerAt(QPointF(20, 20), Qt::LeftButton));
        QVERIFY(sizes.size() >= 2); // upright and lying turns both came up
    }

    // Every building stamped, by a click after a Rotate menu turn or by a scatter with any-angle
    // turns and random mirrors, keeps its bitmap, turn and name, and they give back its pixels
    // exactly: a selected building can be turned again from them.
    void everyStampKeepsWhatDrawsItAgain()
    {
        ScopedScriptedPlatform scripted;
        ListFixture fixture;
        SeededRandom seeded(5);
        SharedRandomOverride use(seeded);
        MainWindow window;
        loadSix(window, fixture);
        for (int k = 0; k < 8; ++k) {
            window.menus().mRotateDegrees[std::size_t(k)]->trigger();
            window.router().press(pointerAt(QPointF(30 + 45 * k, 250), Qt::LeftButton));
            window.router().release(pointerAt(QPointF(30 + 45 * k, 250), Qt::LeftButton));
        }
        window.menus().mTurnAny->trigger();
        window.menus().mMirror->trigger();
        window.buildingTool().no_gap = true;
        window.router().press(pointerAt(QPointF(20, 20), Qt::LeftButton));
        for (int step = 1; step <= 40; ++step)
            window.router().move(pointerAt(QPointF(20 + 30 * (step % 10), 20 + 40 * (step / 10)), Qt::NoButton,
                                           Qt::LeftButton));
        window.router().release(pointerAt(QPointF(20, 20), Qt::LeftButton));

        int buildings = 0;
        int mirrored = 0;
        for (const TownItem* item : window.document().items().ordered()) {
            const auto* building = std::get_if<BuildingItem>(item);
            if (!building)
                continue;
            ++buildings;
            mirrored += building->turn.mirrored ? 1 : 0;
            QVERIFY(!building->original.isNull());
            QVERIFY(building->name.startsWith(QLatin1Char('B')));
            QCOMPARE(building->name, building->name.trimmed()); // the list pads names to a column
            QCOMPARE(turnedBuildingPicture(building->original, building->turn), building->picture);
        }
        QVERIFY(buildings >= 30);
        QVERIFY(mirrored > 0);
    }

    void turnChoicesAreRemembered()
    {
        ScopedScriptedPlatform scripted;
        {
            MainWindow window;
            QVERIFY(window.menus().mTurnNone->isChecked());
            window.menus().mTurnAny->trigger();
            window.menus().mMirror->trigger();
        }
        MainWindow later;
        QVERIFY(later.menus().mTurnAny->isChecked() && !later.menus().mTurnNone->isChecked());
        QVERIFY(later.menus().mMirror->isChecked());
        QCOMPARE(later.buildingTool().scatter_turns, ScatterTurns::AnyAngle);
        QVERIFY(later.buildingTool().scatter_mirror);
    }
};

QTEST_MAIN(TestScatterSet)
#include "test_scatter_set.moc"
