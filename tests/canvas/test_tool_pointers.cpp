// The pointer over the town for each tool: the selection tool, the eraser and the Path tool have
// pictures of their own, hot spot where they act; building mode, drawing mode and a pending label
// keep the cross-hair, the invisible pointer (the brush outline shows instead) and the I-beam.
#include "app/main_window.h"
#include "app/menu_actions.h"
#include "canvas/town_canvas.h"
#include "support/scripted_platform.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

using namespace burgolan;
using namespace burgolan::test;

class TestToolPointers : public QObject {
    Q_OBJECT
private slots:
    void eachToolHasItsPointer_data()
    {
        QTest::addColumn<QString>("item"); // the Tools menu item chosen; none: as started
        QTest::addColumn<int>("pointer");
        QTest::addColumn<QPoint>("hotSpot"); // (-1, -1): not a picture of its own
        QTest::newRow("select") << "mSelect" << int(kSelectPointer) << QPoint(1, 1);
        QTest::newRow("eraser") << "mEraser" << int(kEraserPointer) << QPoint(16, 16);
        QTest::newRow("path") << "mPath" << int(kPathPointer) << QPoint(16, 16);
        QTest::newRow("building mode") << "" << int(kCrosshair) << QPoint(-1, -1);
        QTest::newRow("drawing mode") << "mDrawing" << int(kCustomPointer) << QPoint(-1, -1);
        QTest::newRow("pending label") << "mText" << int(kIBeam) << QPoint(-1, -1);
    }
    void eachToolHasItsPointer()
    {
        QFETCH(QString, item);
        QFETCH(int, pointer);
        QFETCH(QPoint, hotSpot);
        ScopedScriptedPlatform scripted;
        MainWindow window;
        // The label's text, asked for before it waits.
        scripted->modalAnswers.push_back([](QDialog& dialog) {
            QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("DrawText")), QStringLiteral("Quay"));
            dialog.findChild<QPushButton*>(QStringLiteral("OK"))->click();
            return dialog.result();
        });
        if (!item.isEmpty())
            window.menuBar()->findChild<QAction*>(item)->trigger();
        TownCanvas& canvas = *window.PictureTown();
        QCOMPARE(canvas.mousePointer(), pointer);
        const QCursor cursor = canvas.cursor();
        if (hotSpot.x() < 0) {
            if (pointer == kCrosshair)
                QCOMPARE(cursor.shape(), Qt::CrossCursor);
            if (pointer == kIBeam)
                QCOMPARE(cursor.shape(), Qt::IBeamCursor);
            return;
        }
        QCOMPARE(cursor.shape(), Qt::BitmapCursor);
        QCOMPARE(cursor.hotSpot(), hotSpot);
        // The pixel under the hot spot, or one beside it, is drawn: the pointer shows where it acts.
        const QImage picture = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        int drawn = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (picture.rect().contains(hotSpot + QPoint(dx, dy)))
                    drawn += qAlpha(picture.pixel(hotSpot + QPoint(dx, dy))) > 0;
        QVERIFY(drawn > 0);
    }

    // Going back to building mode takes the tool's own pointer away.
    void leavingAToolGivesBuildingModeItsPointer_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("select") << "mSelect";
        QTest::newRow("eraser") << "mEraser";
        QTest::newRow("path") << "mPath";
    }
    void leavingAToolGivesBuildingModeItsPointer()
    {
        QFETCH(QString, item);
        ScopedScriptedPlatform scripted;
        MainWindow window;
        QAction* action = window.menuBar()->findChild<QAction*>(item);
        action->trigger();
        const int own = window.PictureTown()->mousePointer();
        action->trigger();
        QVERIFY(window.PictureTown()->mousePointer() != own);
        // Building mode has its own pointer back: the cross-hair it starts with.
        QCOMPARE(window.PictureTown()->mousePointer(), int(kCrosshair));
        QCOMPARE(window.PictureTown()->cursor().shape(), Qt::CrossCursor);
        // With Hide Mouse Cursor on, its hidden pointer.
        window.menuBar()->findChild<QAction*>(QStringLiteral("mHideMouse"))->trigger();
        action->trigger();
        action->trigger();
        QCOMPARE(window.PictureTown()->mousePointer(), int(kCustomPointer));
    }
};

QTEST_MAIN(TestToolPointers)
#include "test_tool_pointers.moc"
