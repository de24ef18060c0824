// The tool bar in the real main window: hidden at first start and remembered, the window growing
// by it so that the palette and the town view keep their places and sizes, its buttons in step
// with the Tools menu both ways, and each button's tip naming its tool and key.
#include "app/main_window.h"
#include "app/menu_actions.h"
#include "app/tool_bar.h"
#include "canvas/tool_registry.h"
#include "platform/settings.h"
#include "tools/building_tool.h"
#include "support/scripted_platform.h"

#include <QAction>
#include <QDialog>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QtTest>

using namespace burgolan;
using namespace burgolan::test;

namespace {

ToolBar* toolBar(MainWindow& window)
{
    return window.findChild<ToolBar*>(QStringLiteral("toolBar"));
}

QAction* button(MainWindow& window, const QString& name)
{
    return toolBar(window)->findChild<QAction*>(name);
}

QAction* menuItem(MainWindow& window, const QString& name)
{
    return name.isEmpty() ? nullptr : window.menuBar()->findChild<QAction*>(name);
}

// The buttons checked now, by name.
QStringList checkedButtons(MainWindow& window)
{
    QStringList names;
    for (QAction* action : toolBar(window)->actions())
        if (action->isChecked())
            names << action->objectName();
    return names;
}

} // namespace

class TestToolBar : public QObject {
    Q_OBJECT
private slots:
    void init() { programSettings()->clear(); }

    void hiddenAtFirstStartAndTheWindowGrowsByIt()
    {
        ScopedScriptedPlatform scripted;
        {
            MainWindow window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY(toolBar(window));
            QVERIFY(!toolBar(window)->isVisible());
            QVERIFY(!window.menus().mToolBar->isChecked());
            QTRY_COMPARE(window.client()->size(), QSize(673, 458));
            const QRect view = window.PictureTownHolder()->geometry();
            const QRect palette = window.ScrollList()->geometry();
            QCOMPARE(view, QRect(212, 0, 445, 442));
            const QSize outer = window.size();

            window.menus().mToolBar->trigger();
            QVERIFY(toolBar(window)->isVisible());
            const int barHeight = toolBar(window)->height();
            QVERIFY(barHeight >= 24);
            QTRY_COMPARE(window.size(), outer + QSize(0, barHeight));
            QTRY_COMPARE(window.client()->size(), QSize(673, 458));
            QCOMPARE(window.PictureTownHolder()->geometry(), view);
            QCOMPARE(window.ScrollList()->geometry(), palette);
            // Between the menu bar and the client area, over none of it.
            QCOMPARE(toolBar(window)->geometry().top(), window.menuBar()->geometry().bottom() + 1);
            QCOMPARE(window.client()->geometry().top(), toolBar(window)->geometry().bottom() + 1);
        }
        {
            // Remembered: the next window starts with it, the client area at its design size.
            MainWindow window;
            QVERIFY(window.menus().mToolBar->isChecked());
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY(toolBar(window)->isVisible());
            QTRY_COMPARE(window.client()->size(), QSize(673, 458));
            const QSize outer = window.size();
            const int barHeight = toolBar(window)->height();
            window.menus().mToolBar->trigger();
            QVERIFY(!toolBar(window)->isVisible());
            QTRY_COMPARE(window.size(), outer - QSize(0, barHeight));
            QTRY_COMPARE(window.client()->size(), QSize(673, 458));
        }
        MainWindow window;
        QVERIFY(!window.menus().mToolBar->isChecked());
    }

    // Each tool's button and its menu item: choosing one checks the other, and building mode's
    // button (the tool while no item is checked) goes back from either side.
    void buttonsAndMenuItemsStayInStep_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<QString>("itemName");
        QTest::newRow("drawing mode") << "tbDrawing" << "mDrawing";
        QTest::newRow("eraser") << "tbEraser" << "mEraser";
        QTest::newRow("select") << "tbSelect" << "mSelect";
        QTest::newRow("path") << "tbPath" << "mPath";
    }
    void buttonsAndMenuItemsStayInStep()
    {
        QFETCH(QString, buttonName);
        QFETCH(QString, itemName);
        ScopedScriptedPlatform scripted;
        MainWindow window;
        QAction* tool = button(window, buttonName);
        QAction* item = menuItem(window, itemName);
        QVERIFY(tool && item);
        const Tool* building = window.tools().current();
        QCOMPARE(building, static_cast<Tool*>(&window.buildingTool()));
        QCOMPARE(checkedButtons(window), QStringList{QStringLiteral("tbBuildingMode")});

        // Button to menu, and a second press keeps the tool.
        for (int press = 0; press < 2; ++press) {
            tool->trigger();
            QVERIFY(item->isChecked());
            QVERIFY(window.tools().current() != building);
            QCOMPARE(checkedButtons(window), QStringList{buttonName});
        }
        button(window, QStringLiteral("tbBuildingMode"))->trigger();
        QVERIFY(!item->isChecked());
        QCOMPARE(window.tools().current(), building);
        QCOMPARE(checkedButtons(window), QStringList{QStringLiteral("tbBuildingMode")});

        // Menu to button, and unchecking the item goes back to building mode's button.
        item->trigger();
        QCOMPARE(checkedButtons(window), QStringList{buttonName});
        window.menus().mSelect == item ? window.menus().mEraser->trigger() : window.menus().mSelect->trigger();
        QVERIFY(!item->isChecked());
        QCOMPARE(checkedButtons(window).size(), 1);
        QVERIFY(checkedButtons(window).front() != buttonName);
        item->trigger();
        item->trigger();
        QCOMPARE(window.tools().current(), building);
        QCOMPARE(checkedButtons(window), QStringList{QStringLiteral("tbBuildingMode")});
    }

    void buttonsShowTheirPictureAndTip_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<QString>("tip");
        QTest::newRow("building mode") << "tbBuildingMode" << "Building Mode";
        QTest::newRow("drawing mode") << "tbDrawing" << "Drawing Mode (Ctrl+D)";
        QTest::newRow("eraser") << "tbEraser" << "Eraser (Ctrl+E)";
        QTest::newRow("select") << "tbSelect" << "Select (Ctrl+L)";
        QTest::newRow("path") << "tbPath" << "Path (Ctrl+R)";
        QTest::newRow("text label") << "tbText" << "Text Label (Ctrl+T)";
        QTest::newRow("text along path") << "tbTextOnPath" << "Text Along Path (Ctrl+Shift+T)";
    }
    void buttonsShowTheirPictureAndTip()
    {
        QFETCH(QString, buttonName);
        QFETCH(QString, tip);
        ScopedScriptedPlatform scripted;
        MainWindow window;
        QAction* action = button(window, buttonName);
        QVERIFY(action);
        QCOMPARE(action->toolTip(), tip);
        // Its own picture from the resources, not an empty icon.
        const QImage picture = action->icon().pixmap(QSize(24, 24)).toImage();
        QCOMPARE(picture.size(), QSize(24, 24));
        int opaque = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                opaque += qAlpha(picture.pixel(x, y)) > 128;
        QVERIFY2(opaque > 40, qPrintable(QString::number(opaque)));
    }

    // The label commands are plain buttons: they leave the tool in use, and Text Along Path's
    // is there exactly while its menu item is.
    void labelButtonsFollowTheirMenuItems()
    {
        ScopedScriptedPlatform scripted;
        MainWindow window;
        QAction* text = button(window, QStringLiteral("tbText"));
        QAction* along = button(window, QStringLiteral("tbTextOnPath"));
        QVERIFY(!text->isCheckable() && !along->isCheckable());
        QVERIFY(!along->isEnabled());
        window.menus().mTextOnPath->setEnabled(true);
        QVERIFY(along->isEnabled());
        window.menus().mTextOnPath->setEnabled(false);
        QVERIFY(!along->isEnabled());

        QStringList asked;
        scripted->modalAnswers.push_back([&](QDialog& dialog) {
            asked << dialog.objectName();
            return int(QDialog::Rejected);
        });
        window.menus().mSelect->trigger();
        text->trigger();
        QCOMPARE(asked, QStringList{QStringLiteral("frmText")});
        QVERIFY(window.menus().mSelect->isChecked());
        QCOMPARE(checkedButtons(window), QStringList{QStringLiteral("tbSelect")});
    }
};

QTEST_MAIN(TestToolBar)
#include "test_tool_bar.moc"
