// The grid over the town: shown on screen only (never in the town or its saved file), drawn at
// the zoom where the stamp would draw it, set through Grid Settings... and remembered; Stamp
// Grid into Town puts it into the town as one undo step.
#include "app/main_window.h"
#include "canvas/town_canvas.h"
#include "canvas/town_view.h"
#include "platform/settings.h"
#include "support/scripted_platform.h"
#include "town/grid_stamp.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QImageReader>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace burgolan;
using namespace burgolan::test;

namespace {

const QRgb kWhite = qRgb(255, 255, 255);

QImage blank(QSize size)
{
    QImage town(size, QImage::Format_RGB32);
    town.fill(kWhite);
    return town;
}

// A shown window over a white town with an opaque red grid of `shape` shown.
void prepare(MainWindow& window, QSize town, GridShape shape = GridShape::Square)
{
    window.document().replaceTown(blank(town));
    window.resize(900, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ScriptedPlatform& scripted = static_cast<ScriptedPlatform&>(platform());
    scripted.dialogAnswers.push_back([](CommonDialog& dialog) {
        dialog.Color = QColor(255, 0, 0);
        return true;
    });
    scripted.modalAnswers.push_back([shape](QDialog& dialog) {
        auto* shapes = dialog.findChild<QComboBox*>(QStringLiteral("GridShape"));
        shapes->setCurrentIndex(shapes->findData(int(shape)));
        dialog.findChild<QSpinBox*>(QStringLiteral("GridCell"))->setValue(10);
        dialog.findChild<QSpinBox*>(QStringLiteral("GridOffsetX"))->setValue(3);
        dialog.findChild<QSpinBox*>(QStringLiteral("GridOffsetY"))->setValue(4);
        dialog.findChild<QSpinBox*>(QStringLiteral("GridOpacity"))->setValue(100);
        dialog.findChild<QPushButton*>(QStringLiteral("GridColor"))->click();
        return int(QDialog::Accepted);
    });
    window.menus().mGridSettings->trigger();
    window.menus().mGrid->trigger();
}

QImage shownTown(MainWindow& window, const QRect& area = QRect())
{
    TownCanvas* canvas = window.PictureTown();
    return canvas->grab(area.isNull() ? canvas->rect() : area).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestTownGrid : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        programSettings()->clear();
    }

    // At 1:1 the screen shows exactly the pixels the stamp would draw, and the town and its
    // saved file hold none of them.
    void gridIsOnScreenOnly_data()
    {
        QTest::addColumn<int>("shape");
        QTest::newRow("squares") << int(GridShape::Square);
        QTest::newRow("hexagons") << int(GridShape::Hex);
    }
    void gridIsOnScreenOnly()
    {
        QFETCH(int, shape);
        ScopedScriptedPlatform scripted;
        MainWindow window;
        prepare(window, {300, 200}, GridShape(shape));
        QVERIFY(window.menus().mGrid->isChecked());

        TownDocument stamped;
        stamped.replaceTown(blank({300, 200}));
        stampGrid(stamped, *window.PictureTown()->grid());
        QVERIFY(stamped.image() != blank({300, 200}));
        QCOMPARE(shownTown(window), stamped.image());

        QCOMPARE(window.document().image(), blank({300, 200}));
        QVERIFY(!window.document().isChanged());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("town.bmp"));
        scripted->chooseFile(path);
        window.menus().mSaveAs->trigger();
        QCOMPARE(QImageReader(path).read().convertToFormat(QImage::Format_RGB32), blank({300, 200}));

        // Hidden again, the screen shows the town alone.
        window.menus().mGrid->trigger();
        QVERIFY(!window.PictureTown()->grid());
        QCOMPARE(shownTown(window), blank({300, 200}));
    }

    // Zoomed in, a line of town column x runs through the middle of that column's view pixels,
    // one view pixel wide, and a repaint of a part of the view draws the same lines there.
    void gridFollowsTheZoom()
    {
        ScopedScriptedPlatform scripted;
        MainWindow window;
        prepare(window, {300, 200});
        window.townView()->zoomAt(4.0, QPointF(0, 0));
        const QImage view = shownTown(window, QRect(0, 0, 400, 300));
        const QRgb red = qRgb(255, 0, 0);
        // Column 13 (3 + 10) at 4 view pixels per town pixel: view column 54 only.
        for (int y = 0; y < 300; y += 7) {
            QCOMPARE(view.pixel(54, y), red);
            QCOMPARE(view.pixel(53, y) == red || view.pixel(55, y) == red, y % 40 == 18);
        }
        // Row 24 (4 + 2 * 10): view row 98.
        QCOMPARE(view.pixel(201, 98), red);
        QCOMPARE(view.pixel(201, 97), kWhite);
        // A part painted on its own shows what the whole did.
        const QRect part(37, 41, 90, 77);
        QCOMPARE(shownTown(window, part), view.copy(part));
    }

    // Cancel leaves the grid alone; the settings and the shown state outlive the window.
    void settingsAreRemembered()
    {
        ScopedScriptedPlatform scripted;
        GridLook chosen;
        {
            MainWindow window;
            prepare(window, {100, 100}, GridShape::Hex);
            chosen = *window.PictureTown()->grid();
            QCOMPARE(chosen.geometry.shape, GridShape::Hex);
            QCOMPARE(chosen.geometry.cell, 10);
            QCOMPARE(chosen.geometry.offset, QPoint(3, 4));
            QCOMPARE(chosen.colour, QColor(255, 0, 0));
            scripted->modalAnswers.push_back([](QDialog& dialog) {
                dialog.findChild<QSpinBox*>(QStringLiteral("GridCell"))->setValue(50);
                return int(QDialog::Rejected);
            });
            window.menus().mGridSettings->trigger();
            QCOMPARE(window.PictureTown()->grid()->geometry.cell, 10);
        }
        MainWindow again;
        QVERIFY(again.menus().mGrid->isChecked());
        const GridLook remembered = *again.PictureTown()->grid();
        QCOMPARE(remembered.geometry.shape, chosen.geometry.shape);
        QCOMPARE(remembered.geometry.cell, chosen.geometry.cell);
        QCOMPARE(remembered.geometry.offset, chosen.geometry.offset);
        QCOMPARE(remembered.colour, chosen.colour);
        QCOMPARE(remembered.opacity, 100);
    }

    void stampIsOneUndoStep()
    {
        ScopedScriptedPlatform scripted;
        MainWindow window;
        prepare(window, {200, 150});
        window.menus().mStampGrid->trigger();
        // Under a bar that counts the bands to the last, with no Cancel: the stamp is one step.
        QCOMPARE(scripted->progressSteps, std::vector<int>{gridStampBands(200, 150)});
        QCOMPARE(scripted->progressReports, std::vector<int>{gridStampBands(200, 150)});
        QCOMPARE(scripted->progressCancellable, std::vector<bool>{false});
        QCOMPARE(window.document().image().pixel(13, 50), qRgb(255, 0, 0));
        QCOMPARE(window.document().image().pixel(50, 14), qRgb(255, 0, 0));
        QCOMPARE(window.document().image().pixel(14, 15), kWhite);
        QVERIFY(window.document().isChanged());
        QVERIFY(window.menus().mUndo->isEnabled());
        window.menus().mUndo->trigger();
        QCOMPARE(window.document().image(), blank({200, 150}));
        QVERIFY(!window.document().isChanged());
    }
};

QTEST_MAIN(TestTownGrid)
#include "test_town_grid.moc"
