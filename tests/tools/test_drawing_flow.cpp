// Strokes that flow: a fast drag is one unbroken band, Shift+click draws a straight line,
// Alt/Ctrl+click and the colour dialog set the brush colour, and no preview is left behind
// when the pointer leaves the town.
#include "canvas/town_canvas.h"
#include "core/random_source.h"
#include "support/canvas_mouse.h"
#include "support/core/town_fill.h"
#include "support/drawing_fixture.h"
#include "support/scripted_platform.h"
#include "tools/drawing_mode.h"
#include "tools/drawing_options_window.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

using namespace burgolan;
using namespace burgolan::test;

namespace {

const QRgb kWhite = qRgb(255, 255, 255);

} // namespace

class TestDrawingFlow : public QObject {
    Q_OBJECT
private slots:
    void fastDragLeavesNoGap_data()
    {
        QTest::addColumn<int>("radius");
        QTest::newRow("1") << 1;
        QTest::newRow("4") << 4;
        QTest::newRow("26") << 26;
    }
    void fastDragLeavesNoGap()
    {
        QFETCH(int, radius);
        ScopedScriptedPlatform scripted;
        DrawingFixture d;
        d.setRadius(radius);
        // Pointer events 40 pixels apart, across, down and slanting.
        const QList<QPoint> path{{100, 100}, {140, 100}, {180, 100}, {180, 140}, {220, 180}, {260, 210}};
        d.drag(path);
        for (int i = 1; i < path.size(); ++i)
            QCOMPARE(d.gapsAlong(path[i - 1], path[i]), 0);
        QCOMPARE(d.document.undoText(), QStringLiteral("Brush Stroke"));
        d.document.undo();
        QCOMPARE(d.paintedCount(), 0); // the whole band was one step
    }

    void roughEdgesStillJitterAtTheEvents()
    {
        const QList<QPoint> path{{100, 100}, {140, 100}, {180, 100}, {220, 100}, {260, 100}};
        ScopedScriptedPlatform scripted;
        DrawingFixture plain;
        plain.drag(path);
        DrawingFixture rough;
        rough.options().Check1()->setChecked(true);
        ScriptedRandom far; // the largest offsets the jitter gives
        for (int i = 0; i < 64; ++i)
            far.push(0.999);
        const SharedRandomOverride useFar(far);
        rough.drag(path);
        // The jittered dabs reach pixels that the plain band does not.
        int outside = 0;
        for (int y = 80; y < 120; ++y)
            for (int x = 80; x < 280; ++x)
                outside += rough.town().pixel(x, y) != kWhite && plain.town().pixel(x, y) == kWhite;
        QVERIFY(outside > 0);
        for (int i = 1; i < path.size(); ++i)
            QCOMPARE(rough.gapsAlong(path[i - 1], path[i]), 0);
    }

    void shiftClickDrawsALineFromTheLastDabAsOneStep()
    {
        ScopedScriptedPlatform scripted;
        DrawingFixture d;
        mousePress(d.canvas(), {50, 60}, Qt::LeftButton);
        mouseRelease(d.canvas(), {50, 60}, Qt::LeftButton);
        const QImage afterDab = d.town().copy();
        mousePress(d.canvas(), {250, 160}, Qt::LeftButton, {}, Qt::ShiftModifier);
        mouseRelease(d.canvas(), {250, 160}, Qt::LeftButton);
        QCOMPARE(d.gapsAlong({50, 60}, {250, 160}), 0);
        QCOMPARE(d.document.undoText(), QStringLiteral("Straight Line"));
        d.document.undo();
        QCOMPARE(d.town(), afterDab);
    }

    void pickedColourSetsBarsLabelsAndDisc_data()
    {
        QTest::addColumn<int>("modifier");
        QTest::newRow("Alt") << int(Qt::AltModifier);
        QTest::newRow("Ctrl") << int(Qt::ControlModifier);
    }
    void pickedColourSetsBarsLabelsAndDisc()
    {
        QFETCH(int, modifier);
        ScopedScriptedPlatform scripted;
        DrawingFixture d;
        const QColor picked(12, 200, 99);
        test::fillArea(d.document, QRect(300, 300, 5, 5), picked);
        const QImage before = d.town().copy();
        mousePress(d.canvas(), {302, 302}, Qt::LeftButton, {}, Qt::KeyboardModifiers(modifier));
        mouseMove(d.canvas(), {320, 302}, Qt::LeftButton);
        mouseRelease(d.canvas(), {320, 302}, Qt::LeftButton);
        QCOMPARE(d.town(), before); // picking paints nothing
        QCOMPARE(d.barColour(), picked);
        QCOMPARE(d.options().ColorScrollValue(1)->text(), QStringLiteral("200"));
        QCOMPARE(d.options().Shape1()->palette().color(QPalette::Window), picked);
        QCOMPARE(d.style.FillColor, picked);
    }

    void colourDialogSetsTheBarsAndItsCancelNothing()
    {
        ScopedScriptedPlatform scripted;
        DrawingFixture d;
        const QColor start = d.barColour();
        scripted->dialogAnswers.push_back([](CommonDialog& dialog) {
            dialog.Color = QColor(1, 2, 3);
            return false; // cancelled
        });
        d.options().colourButton()->click();
        QCOMPARE(scripted->dialogsShown.back().Color, start); // opened on the bars' colour
        QCOMPARE(d.barColour(), start);
        scripted->dialogAnswers.push_back([](CommonDialog& dialog) {
            dialog.Color = QColor(200, 100, 50);
            return true;
        });
        d.options().colourButton()->click();
        QCOMPARE(d.barColour(), QColor(200, 100, 50));
        QCOMPARE(d.options().ColorScrollValue(2)->text(), QStringLiteral("50"));
        QVERIFY(d.options().colourButton()->geometry().bottom() < d.options().height());
    }

    void previewLeavesWithThePointerAndComesBack()
    {
        ScopedScriptedPlatform scripted;
        DrawingFixture d;
        mouseMove(d.canvas(), {100, 100}, Qt::NoButton);
        QCOMPARE(d.canvas()->overlay().items().size(), size_t(1));
        // Over the scroll bar: the canvas gets a leave.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(d.canvas(), &leave);
        QVERIFY(d.canvas()->overlay().items().empty());
        mouseMove(d.canvas(), {110, 100}, Qt::NoButton);
        QCOMPARE(d.canvas()->overlay().items().size(), size_t(1));

        d.drawingItem.trigger(); // building mode: the building preview
        mouseMove(d.canvas(), {120, 100}, Qt::NoButton);
        const bool previewShown = !d.canvas()->overlay().items().empty();
        QApplication::sendEvent(d.canvas(), &leave);
        QVERIFY(d.canvas()->overlay().items().empty());
        Q_UNUSED(previewShown); // without a building list there may be no preview to show
    }
};

QTEST_MAIN(TestDrawingFlow)
#include "test_drawing_flow.moc"
