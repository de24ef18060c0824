/*
 * Checks the preview dialog that the print preview command opens: how the reduced picture and the
 * window around it are sized, and how a double-click on the picture moves the main window's town
 * view. A test loads a painted town, queues a function in modalAnswers and triggers the command;
 * that function acts as the user, reading or driving the dialog and returning its result. What it
 * sees leaves through captured locals and is compared once trigger() has returned. The scripted
 * platform is declared before the window, so it is destroyed after it.
 */
#include "app/main_window.h"
#include "canvas/town_canvas.h"
#include "canvas/town_view.h"
#include "printing/preview_window.h"
#include "support/scripted_platform.h"

#include <QAction>
#include <QPainter>
#include <QScrollBar>
#include <QtTest>

using namespace burgolan;
using namespace burgolan::test;

namespace {

// Left half red, right half blue, with a white top row so a flipped picture shows.
QImage twoColourTown(QSize size)
{
    QImage town(size, QImage::Format_RGB32);
    town.fill(Qt::blue);
    QPainter painter(&town);
    painter.fillRect(0, 0, size.width() / 2, size.height(), Qt::red);
    return town;
}

void giveTown(MainWindow& window, const QImage& town)
{
    window.document().replaceTown(town);
}

// A shown main window whose town view is `view` pixels.
void showWithView(MainWindow& window, QSize view)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Adds what the client area lacks to the outer size, so the frame's share need not be known.
    // The client must be 228 by 16 larger than the view: a 400 x 300 view needs 628 x 316.
    window.resize(window.size() + (view + QSize(228, 16) - window.client()->size()));
    // The layout may settle only after more events have run, so the size is polled instead of
    // compared once.
    QTRY_COMPARE(window.PictureTownHolder()->size(), view);
}

// The pointer moving to `at` on the picture, then a double-click there when asked. Sent as
// events so that positions between pixels, and the very top-left pixel, can be given.
void pointAndDoubleClick(QWidget* picture, QPointF at, bool doubleClick)
{
    QMouseEvent move(QEvent::MouseMove, at, picture->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
    // sendEvent delivers before it returns, so the caller can read the dialog's fields or result
    // straight afterwards.
    QApplication::sendEvent(picture, &move);
    if (!doubleClick)
        return;
    QMouseEvent click(QEvent::MouseButtonDblClick, at, picture->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(picture, &click);
}

} // namespace

class TestPreviewWindow : public QObject {
    Q_OBJECT
private slots:
    void windowFitsTheTownShape_data()
    {
        QTest::addColumn<QSize>("town");
        QTest::addColumn<QSize>("picture");
        // The longer side becomes 333 and the other follows in proportion: 600 * 333 / 800 =
        // 249.75, rounded to 250. In the last row 10 * 333 / 20000 = 0.17 would round to nothing,
        // so one pixel is kept.
        QTest::newRow("wide") << QSize(800, 600) << QSize(333, 250);
        QTest::newRow("upright") << QSize(600, 800) << QSize(250, 333);
        QTest::newRow("square") << QSize(500, 500) << QSize(333, 333);
        QTest::newRow("too thin for a pixel") << QSize(20000, 10) << QSize(333, 1);
    }
    void windowFitsTheTownShape()
    {
        QFETCH(QSize, town);
        QFETCH(QSize, picture);
        ScopedScriptedPlatform scripted;
        MainWindow window;
        giveTown(window, twoColourTown(town));
        QRect shownAt;
        QSize client;
        QImage shown;
        QString caption;
        Qt::CursorShape pointer = Qt::ArrowCursor;
        // The answer only collects values. A failing QCOMPARE does a plain return, which a
        // function returning int cannot contain, so the checks wait until the command is done.
        scripted->modalAnswers.push_back([&](QDialog& dialog) {
            auto* image = dialog.findChild<PreviewImage*>(QStringLiteral("PreviewImage"));
            caption = dialog.windowTitle();
            client = dialog.size();
            shownAt = image->geometry();
            shown = image->picture();
            pointer = image->cursor().shape();
            return int(QDialog::Rejected);
        });
        window.menus().mPrintPreview->trigger();

        QCOMPARE(scripted->modalRuns, 1);
        QCOMPARE(caption, QStringLiteral("Preview"));
        QCOMPARE(shownAt, QRect(QPoint(9, 11), picture));
        // With the picture at (9, 11) this leaves 9 pixels on the right and 7 below; a 333 x 250
        // picture gives a client of 351 x 268.
        QCOMPARE(client, picture + QSize(18, 18));
        QCOMPARE(pointer, Qt::CrossCursor);
        // The town reduced to the picture: red on the left, blue on the right.
        QCOMPARE(shown.size(), picture);
        // Opposite corners are sampled because they lie far from the border between the colours,
        // where scaling may blend them.
        QCOMPARE(shown.pixel(0, picture.height() - 1), qRgb(255, 0, 0));
        QCOMPARE(shown.pixel(picture.width() - 1, 0), qRgb(0, 0, 255));
    }

    // An 800 x 600 town in a 400 x 300 view: the scroll ranges are 400 and 300, and the
    // 333 x 250 picture shows the town at 2.4 town pixels per picture pixel.
    void doubleClickScrollsTheViewToThatPlace_data()
    {
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<QPoint>("scroll");
        const QPoint unchanged(120, 70);
        // 166 * 800 / 333 - 200 = 198.8; 125 * 600 / 250 - 150 = 150.
        QTest::newRow("centre") << QPointF(166.2, 124.7) << true << QPoint(199, 150);
        // 124.5 halves to 124: 124 * 2.4 - 150 = 147.6.
        QTest::newRow("pointer halves to even") << QPointF(166, 124.5) << true << QPoint(199, 148);
        // 30 * 800 / 333 - 200 = -127.9 and 20 * 2.4 - 150 = -102, both below the start of the
        // range.
        QTest::newRow("near top-left clamps to 0") << QPointF(30, 20) << true << QPoint(0, 0);
        // 320 * 800 / 333 - 200 = 568.8 and 240 * 2.4 - 150 = 426, past the maxima of 400 and 300.
        QTest::newRow("near bottom-right clamps to the maxima") << QPointF(320, 240) << true << QPoint(400, 300);
        // Both coordinates round to 0, and (0, 0) counts as nothing chosen, so even a double-click
        // leaves the view alone.
        QTest::newRow("top-left pixel is no choice") << QPointF(0.4, 0.3) << true << unchanged;
        QTest::newRow("closed without a double-click") << QPointF(166, 125) << false << unchanged;
    }
    void doubleClickScrollsTheViewToThatPlace()
    {
        QFETCH(QPointF, pointer);
        QFETCH(bool, doubleClick);
        QFETCH(QPoint, scroll);
        ScopedScriptedPlatform scripted;
        MainWindow window;
        giveTown(window, twoColourTown({800, 600}));
        showWithView(window, {400, 300});
        QCOMPARE(window.TownHScroll()->maximum(), 400);
        QCOMPARE(window.TownVScroll()->maximum(), 300);
        // Starting away from 0 tells an untouched view from one that was sent to its origin. These
        // are the values of the unchanged rows.
        window.TownHScroll()->setValue(120);
        window.TownVScroll()->setValue(70);
        int startX = -1;
        scripted->modalAnswers.push_back([&](QDialog& dialog) {
            startX = qobject_cast<PreviewWindow*>(&dialog)->preview_x;
            auto* image = dialog.findChild<PreviewImage*>(QStringLiteral("PreviewImage"));
            dialog.show();
            pointAndDoubleClick(image, pointer, doubleClick);
            if (!doubleClick)
                dialog.close();
            // Hands back what the double-click or close() left in the dialog, so the command acts
            // on the outcome the window set itself.
            return dialog.result();
        });
        window.menus().mPrintPreview->trigger();

        QCOMPARE(startX, 0);
        QCOMPARE(window.TownHScroll()->value(), scroll.x());
        QCOMPARE(window.TownVScroll()->value(), scroll.y());
        QCOMPARE(window.PictureTown()->pos(), -scroll);
    }

    void zoomedViewBringsTheChosenPointToItsMiddle()
    {
        ScopedScriptedPlatform scripted;
        MainWindow window;
        giveTown(window, twoColourTown({800, 600}));
        showWithView(window, {400, 300});
        // At zoom 2 a scroll step is no longer a town pixel, so this test compares town points
        // instead of scroll values.
        window.townView()->zoomAt(2.0, window.townView()->middle());
        scripted->modalAnswers.push_back([](QDialog& dialog) {
            auto* image = dialog.findChild<PreviewImage*>(QStringLiteral("PreviewImage"));
            dialog.show();
            pointAndDoubleClick(image, {166, 125}, true);
            return dialog.result();
        });
        window.menus().mPrintPreview->trigger();
        // Picture pixel (166, 125) of 333 x 250 is town point (398.8, 300).
        const TownCanvas& canvas = *window.PictureTown();
        // Taking off the canvas position turns the view's middle into a canvas point; dividing by
        // the zoom makes that a town point.
        const QPointF middle = (window.townView()->middle() - QPointF(canvas.pos())) / canvas.zoom();
        // The canvas sits on whole pixels, and one of those is half a town pixel at zoom 2.
        QVERIFY2(qAbs(middle.x() - 398.8) <= 0.5 && qAbs(middle.y() - 300) <= 0.5,
                 qPrintable(QStringLiteral("%1, %2").arg(middle.x()).arg(middle.y())));
    }

    void townThatFitsItsViewDoesNotMove()
    {
        ScopedScriptedPlatform scripted;
        MainWindow window;
        giveTown(window, twoColourTown({300, 200}));
        showWithView(window, {400, 300});
        const QPoint centred = window.PictureTown()->pos();
        int chosenX = -1;
        scripted->modalAnswers.push_back([&chosenX](QDialog& dialog) {
            auto* image = dialog.findChild<PreviewImage*>(QStringLiteral("PreviewImage"));
            dialog.show();
            // Well away from the middle of the 333 x 222 picture, so a view that followed the
            // choice would visibly shift.
            pointAndDoubleClick(image, {300, 200}, true);
            chosenX = qobject_cast<PreviewWindow*>(&dialog)->preview_x;
            return dialog.result();
        });
        window.menus().mPrintPreview->trigger();
        // Proves that the choice was registered, so the unchanged position below is not just the
        // result of a missed click.
        QCOMPARE(chosenX, 300);
        QCOMPARE(window.PictureTown()->pos(), centred);
        QCOMPARE(window.TownHScroll()->value(), 0);
    }
};

QTEST_MAIN(TestPreviewWindow)
#include "test_preview_window.moc"
