// The current building's scale: [ and ] step it in building mode, Building Scale... takes a typed
// value (or scales the selected buildings while the selection tool is in use), the status bar
// shows it while it is not 100 %, and stamps, scatters and the preview use it.
#include "app/main_window.h"
#include "app/menu_actions.h"
#include "app/town_status.h"
#include "canvas/canvas_overlay.h"
#include "canvas/tool_router.h"
#include "canvas/town_canvas.h"
#include "palette/building_palette.h"
#include "palette/load_building_list.h"
#include "platform/settings.h"
#include "support/list_fixture.h"
#include "support/scripted_platform.h"
#include "tools/building_scale_dialog.h"
#include "tools/building_tool.h"
#include "town/selection/item_selection.h"
#include "town/town_document.h"

#include <QAction>
#include <QLabel>
#include <QSpinBox>
#include <QStatusBar>
#include <QtTest>

using namespace burgolan;
using namespace burgolan::test;

namespace {

struct ScaleFixture {
    ScopedScriptedPlatform scripted;
    ListFixture list;
    MainWindow window;
    ScaleFixture()
    {
        list.writeBitmap(QStringLiteral("a.bmp"), {20, 10}, Qt::red);
        list.writeList(QStringLiteral("one.txt"), {listLine(QStringLiteral("A"), QStringLiteral("a.bmp"))});
        window.palette().list_folder = list.folder();
        window.palette().list_file = list.path(QStringLiteral("one.txt"));
        load_building_list(window.palette());
        QImage town(600, 300, QImage::Format_RGB32);
        town.fill(Qt::white);
        window.document().replaceTown(std::move(town));
    }
    void key(int key) { window.router().keyPress(keyEvent(key)); }
    QString status() const { return window.statusBar()->findChild<QLabel*>(QStringLiteral("statusScale"))->text(); }
    const BuildingItem& lastBuilding() const
    {
        return std::get<BuildingItem>(*window.document().items().find(window.document().items().topmost()));
    }
    // Answers the next Building Scale window with `percent`.
    void answerScale(int percent)
    {
        scripted->modalAnswers.push_back([percent](QDialog& dialog) {
            dialog.findChild<QSpinBox*>(QStringLiteral("Percent"))->setValue(percent);
            return int(QDialog::Accepted);
        });
    }
};

} // namespace

class TestBuildingScaleUi : public QObject {
    Q_OBJECT
private slots:
    void init() { programSettings()->clear(); }

    void bracketsStepTheScaleAndStampsUseIt()
    {
        ScaleFixture f;
        QCOMPARE(f.status(), QString());
        f.key(Qt::Key_BracketRight);
        QCOMPARE(f.window.palette().buildingScale(), 150);
        QCOMPARE(f.status(), QStringLiteral("Scale 150 %"));
        f.key(Qt::Key_BracketRight);
        f.key(Qt::Key_BracketRight);
        QCOMPARE(f.window.palette().buildingScale(), 300);
        f.window.router().press(pointerAt(QPointF(100, 100), Qt::LeftButton));
        f.window.router().release(pointerAt(QPointF(100, 100), Qt::LeftButton));
        QCOMPARE(f.lastBuilding().scale, 300);
        QCOMPARE(f.lastBuilding().picture.size(), QSize(60, 30));
        // The preview shows it at that size too.
        f.window.router().move(pointerAt(QPointF(200, 100), Qt::NoButton));
        bool previewed = false;
        for (const OverlayItem& item : f.window.PictureTown()->overlay().items())
            previewed = previewed || item.image.size() == QSize(60, 30);
        QVERIFY(previewed);
        // Turned, it is turned first and then scaled, as a stamped building turned again is.
        f.window.menus().mRotateDegrees[2]->trigger();
        f.window.router().press(pointerAt(QPointF(300, 150), Qt::LeftButton));
        f.window.router().release(pointerAt(QPointF(300, 150), Qt::LeftButton));
        const BuildingItem& turned = f.lastBuilding();
        QCOMPARE(turned.scale, 300);
        QCOMPARE(turned.picture, buildingPicture(turned.original, turned.turn, 300));
        for (int k = 0; k < 4; ++k)
            f.key(Qt::Key_BracketLeft);
        QCOMPARE(f.window.palette().buildingScale(), 75);
        f.key(Qt::Key_BracketRight);
        QCOMPARE(f.status(), QString());
    }

    void typedScaleForNewBuildingsOrTheSelectedOnes()
    {
        ScaleFixture f;
        f.answerScale(250);
        f.window.menus().mBuildingScale->trigger();
        QCOMPARE(f.window.palette().buildingScale(), 250);
        f.window.router().press(pointerAt(QPointF(100, 100), Qt::LeftButton));
        f.window.router().release(pointerAt(QPointF(100, 100), Qt::LeftButton));
        const ItemId stamped = f.window.document().items().topmost();
        QCOMPARE(f.lastBuilding().picture.size(), QSize(50, 25));

        // With the selection tool in use and the building selected, the window scales it.
        f.window.menus().mSelect->trigger();
        f.window.selection().set({stamped});
        const QImage before = f.window.document().image().copy();
        f.answerScale(100);
        f.window.menus().mBuildingScale->trigger();
        QCOMPARE(f.lastBuilding().scale, 100);
        QCOMPARE(f.lastBuilding().picture.size(), QSize(20, 10));
        QCOMPARE(f.window.document().undoText(), QStringLiteral("Building Scale"));
        QCOMPARE(f.window.palette().buildingScale(), 250); // the next building's stays
        // [ and ] step the selected buildings' scale too.
        f.key(Qt::Key_BracketRight);
        QCOMPARE(f.lastBuilding().scale, 150);
        f.key(Qt::Key_BracketLeft);
        f.key(Qt::Key_BracketLeft);
        QCOMPARE(f.lastBuilding().scale, 75);
        QCOMPARE(f.window.palette().buildingScale(), 250);
        for (int k = 0; k < 4; ++k)
            f.window.document().undo();
        QCOMPARE(f.window.document().image(), before);
    }

    // The scatter spaces buildings by their scaled size: twice the size, about half as many.
    void scatterSpacesByTheScaledSize()
    {
        const auto scattered = [](int percent) {
            ScaleFixture f;
            f.window.palette().setBuildingScale(percent);
            f.window.buildingTool().no_gap = true;
            f.window.router().press(pointerAt(QPointF(20, 150), Qt::LeftButton));
            for (int x = 21; x < 580; ++x)
                f.window.router().move(pointerAt(QPointF(x, 150), Qt::NoButton, Qt::LeftButton));
            f.window.router().release(pointerAt(QPointF(580, 150), Qt::LeftButton));
            return f.window.document().items().count();
        };
        const std::size_t plain = scattered(100);
        const std::size_t doubled = scattered(200);
        QVERIFY2(doubled * 2 >= plain - 2 && doubled * 2 <= plain + 2,
                 qPrintable(QStringLiteral("%1 at 100 %, %2 at 200 %").arg(plain).arg(doubled)));
    }
};

QTEST_MAIN(TestBuildingScaleUi)
#include "test_building_scale_ui.moc"
