// The mouse wheel scrolls the town (Shift: sideways) and the palette, three lines of the scroll
// bars' single step per notch.
#include "app/main_window.h"
#include "canvas/town_canvas.h"
#include "palette/building_palette.h"
#include "palette/load_building_list.h"
#include "palette/palette_panel.h"
#include "support/list_fixture.h"
#include "support/scripted_platform.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

using namespace burgolan;
using namespace burgolan::test;

namespace {

// Positive notches turn the wheel towards the user and scroll down, hence the negated delta. The
// delta stays vertical even with Shift, so turning it sideways is left to the code under test.
void turnWheel(QWidget* over, int notches, Qt::KeyboardModifiers modifiers = {})
{
    const QPointF at(20, 20);
    QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(over, &wheel);
}

} // namespace

class TestWheelScrolling : public QObject {
    Q_OBJECT
private slots:
    void wheelScrollsTownAndPalette()
    {
        ScopedScriptedPlatform scripted;
        ListFixture fixture;
        QStringList lines;
        // Forty entries make the list taller than its panel, so the palette has something to
        // scroll.
        for (int i = 0; i < 40; ++i) {
            fixture.writeBitmap(QStringLiteral("b%1.bmp").arg(i), {30, 20}, Qt::darkRed);
            lines << listLine(QStringLiteral("B%1").arg(i), QStringLiteral("b%1.bmp").arg(i));
        }
        fixture.writeList(QStringLiteral("list.txt"), lines);
        MainWindow window;
        window.palette().list_folder = fixture.folder();
        window.palette().list_file = fixture.path(QStringLiteral("list.txt"));
        load_building_list(window.palette());
        QImage town(3000, 2000, QImage::Format_RGB32);
        town.fill(Qt::white);
        window.document().replaceTown(town);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QScrollBar& vertical = *window.TownVScroll();
        QScrollBar& horizontal = *window.TownHScroll();
        QScrollBar& palette = *window.ScrollList();
        // The number of lines per notch is a desktop setting, so the expected values are built
        // from it and not from a fixed 3.
        const int lines3 = QApplication::wheelScrollLines();

        turnWheel(window.PictureTown(), 2);
        QCOMPARE(vertical.value(), 2 * lines3 * vertical.singleStep());
        // The canvas moves up by exactly the scroll value, so the picture and the bar stay in
        // step.
        QCOMPARE(window.PictureTown()->y(), -vertical.value());
        QCOMPARE(horizontal.value(), 0);
        turnWheel(window.PictureTown(), 1, Qt::ShiftModifier);
        QCOMPARE(horizontal.value(), lines3 * horizontal.singleStep());
        // The bar stands at two notches, so ten notches back would end at minus eight if the value
        // weren't held at 0.
        turnWheel(window.PictureTown(), -10); // back past the top stops there
        QCOMPARE(vertical.value(), 0);

        // Over either town scroll bar the wheel still scrolls up and down, Shift sideways.
        turnWheel(window.TownHScroll(), 1);
        QCOMPARE(vertical.value(), lines3 * vertical.singleStep());
        turnWheel(window.TownVScroll(), 1, Qt::ShiftModifier);
        // This is twice the step because the horizontal bar still holds the notch from the earlier
        // Shift turn.
        QCOMPARE(horizontal.value(), 2 * lines3 * horizontal.singleStep());
        // Brings the vertical bar back to 0, so the last check can tell whether the wheel over the
        // palette also moved the town.
        turnWheel(window.TownVScroll(), -1);
        QCOMPARE(vertical.value(), 0);

        turnWheel(window.ListHolder(), 1);
        QCOMPARE(palette.value(), lines3 * palette.singleStep());
        QCOMPARE(vertical.value(), 0);
    }
};

QTEST_MAIN(TestWheelScrolling)
#include "test_wheel_scrolling.moc"
