// The label colour and the brush rim share one ForeColor: the colour bars of the
// drawing options and Text Color both set it, and whichever came last wins. These cases use
// the real options window, the real tool router and the real label tool together.
#include "app/main_window.h"
#include "tools/text_label.h"
#include "canvas/tool_router.h"
#include "canvas/town_canvas.h"
#include "support/scripted_platform.h"
#include "tools/drawing_options_window.h"
#include "tools/preset_box.h"
#include "tools/label_script.h"

#include <QAction>
#include <QScrollBar>
#include <QtTest>

using namespace burgolan;
using namespace burgolan::test;

class TestColourSharing : public QObject {
    Q_OBJECT

    static DrawingOptionsWindow* options(MainWindow& window)
    {
        return window.findChild<DrawingOptionsWindow*>(QStringLiteral("frmDrawingOptions"));
    }
    static void chooseTextColour(ScriptedPlatform& scripted, MainWindow& window, QColor colour)
    {
        scripted.dialogAnswers.push_back([colour](CommonDialog& dialog) {
            dialog.Color = colour;
            return true;
        });
        window.menus().mColor->trigger();
    }
    // How many pixels of (nearly) `colour` a label printed at (x, y) left.
    static int labelInk(MainWindow& window, ScriptedPlatform& scripted, QPoint at, QColor colour)
    {
        textLabel(window, scripted, TextAnswer::Aye, QStringLiteral("Mill Lane"));
        window.router().move(pointerAt(QPointF(at), Qt::NoButton, Qt::NoButton));
        window.router().press(pointerAt(QPointF(at), Qt::LeftButton));
        const QImage& town = window.PictureTown()->image();
        int count = 0;
        for (int y = at.y(); y < at.y() + 20; ++y)
            for (int x = at.x(); x < at.x() + 80; ++x) {
                const QRgb p = town.pixel(x, y);
                // Glyph edges are smoothed: count the pixels that are (nearly) all ink.
                count += std::abs(qRed(p) - colour.red()) + std::abs(qGreen(p) - colour.green())
                             + std::abs(qBlue(p) - colour.blue()) < 48;
            }
        return count;
    }

private slots:
    void lastOfTextColourAndBarWins()
    {
        ScopedScriptedPlatform scripted;
        MainWindow window;
        window.show();
        window.menus().mDrawing->trigger(); // loads the options window: water
        DrawingOptionsWindow* bars = options(window);
        QVERIFY(bars);
        const DrawingStyle& style = window.style();
        QCOMPARE(style.ForeColor, QColor(121, 176, 214));
        window.menus().mDrawing->trigger(); // back to building mode; the window keeps its bars

        chooseTextColour(*scripted, window, QColor(200, 0, 0));
        QCOMPARE(scripted->dialogsShown.back().Color, QColor(121, 176, 214)); // opens on the brush colour
        QVERIFY(labelInk(window, *scripted, {20, 20}, QColor(200, 0, 0)) > 10);

        // The same preset again changes no bar, so nothing is applied: the text colour stays.
        QTest::mouseClick(bars->pic_water(), Qt::LeftButton);
        QCOMPARE(style.ForeColor, QColor(200, 0, 0));
        // Any bar that moves applies the whole brush colour, to labels as well.
        bars->ColorScroll(0)->setValue(0);
        QCOMPARE(style.ForeColor, QColor(0, 176, 214));
        QVERIFY(labelInk(window, *scripted, {20, 60}, QColor(0, 176, 214)) > 10);
    }

    void dabsTakeTheTextColourAsTheirRim()
    {
        ScopedScriptedPlatform scripted;
        MainWindow window;
        window.show();
        window.menus().mDrawing->trigger();
        chooseTextColour(*scripted, window, QColor(10, 20, 30));
        window.router().press(pointerAt(QPointF(100, 100), Qt::LeftButton));
        const QImage& town = window.PictureTown()->image();
        QCOMPARE(town.pixel(100, 100), qRgb(121, 176, 214)); // inside: the brush colour
        QCOMPARE(town.pixel(104, 100), qRgb(10, 20, 30));    // rim of radius 4: the text colour
    }

    void pendingLabelInDrawingModeThenDab()
    {
        ScopedScriptedPlatform scripted;
        MainWindow window;
        window.show();
        window.menus().mDrawing->trigger();
        textLabel(window, *scripted, TextAnswer::Aye, QStringLiteral("Ford"));
        window.router().press(pointerAt(QPointF(200, 150), Qt::LeftButton)); // places the label
        QVERIFY(window.labels().pending_text.isEmpty());
        const QImage& town = window.PictureTown()->image();
        QCOMPARE(town.pixel(200, 150), qRgb(255, 255, 255)); // no dab at the press
        window.router().release(pointerAt(QPointF(200, 150), Qt::LeftButton));              // the release paints one
        QCOMPARE(town.pixel(200, 150), qRgb(121, 176, 214));
    }
};

QTEST_MAIN(TestColourSharing)
#include "test_colour_sharing.moc"
