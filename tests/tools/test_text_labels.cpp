/*
 * Drives the text labels of the main window through real dialog, pointer and key events, and
 * checks what ends up pending, shown or printed. A test queues an answer for the Enter Text dialog
 * and triggers it. The accepted text then waits in pending_text, with the text cursor following
 * the pointer, until a press on the canvas prints or drops it. The answer must be queued before
 * the dialog is opened, and the pointer moved before the cursor's place is read. Printed ink is
 * found by comparing the town with its white ground.
 */
#include "label_script.h"

#include "canvas/tool_router.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

using namespace burgolan;
using namespace burgolan::test;

namespace {

// Passed to inkBounds as the ground colour of the town, so whatever differs from it counts as ink.
const QRgb kWhite = qRgb(255, 255, 255);

// Drawing mode as a recorder: which events reached it, and where.
struct RecordingDrawing : Tool {
    // Points are in town coordinates, rounded to whole pixels by toPoint(). An empty list proves
    // that the event was taken by something else first.
    QList<QPoint> downs, moves, ups;
    QList<int> upButtons;
    void press(const ToolEvent& event) override { downs << event.town.toPoint(); }
    void move(const ToolEvent& event) override { moves << event.town.toPoint(); }
    void release(const ToolEvent& event) override
    {
        ups << event.town.toPoint();
        upButtons << int(event.button);
    }
};

// A shown main window, so the canvas receives real mouse events.
struct ShownWindow {
    MainWindow window;
    ShownWindow()
    {
        window.resize(900, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    TownCanvas* canvas() { return window.PictureTown(); }
    // A reference to the canvas's image, not a snapshot: take a copy() before an event if the two
    // states are to be compared.
    const QImage& town() { return window.PictureTown()->image(); }
};

} // namespace

// QtTest runs each private slot as a test, once per row where a slot of the same name ending in
// _data supplies rows. Every run builds its own scripted platform and window, so no pending label
// carries over from one row to the next.
class TestTextLabels : public QObject {
    Q_OBJECT
private slots:
    void enterTextDialogLooksAndKeys()
    {
        ScopedScriptedPlatform scripted;
        MainWindow window;
        QString escapeLeft = QStringLiteral("unset");
        // This lambda stands in for the user while the dialog is modal: it is handed the live
        // dialog, inspects it, types into it and returns the result.
        scripted->modalAnswers.push_back([&](QDialog& dialog) {
            auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("DrawText"));
            auto* aye = dialog.findChild<QPushButton*>(QStringLiteral("OK"));
            auto* nay = dialog.findChild<QPushButton*>(QStringLiteral("Cancel"));
            // QCOMPARE and QVERIFY leave the enclosing function with a bare return, which a lambda
            // returning an int could not compile. The inner void lambda gives them a place to
            // return from, and the typing below still runs after a failed check.
            [&] {
                QCOMPARE(dialog.objectName(), QStringLiteral("frmText"));
                QCOMPARE(dialog.windowTitle(), QStringLiteral("Enter Text"));
                // The size follows from the parts below: the box takes 3 + 330 + 3 = 336 across,
                // and the buttons, starting at 30 and 30 high, end at 60, leaving 4 beneath.
                QCOMPARE(dialog.size(), QSize(336, 64));
                // The hint combines the minimise and maximise flags, so either one alone would
                // fail this.
                QVERIFY(!(dialog.windowFlags() & Qt::WindowMinMaxButtonsHint));
                QCOMPARE(dialog.palette().color(QPalette::Window), QColor(175, 167, 128));
                QCOMPARE(box->geometry(), QRect(3, 3, 330, 25));
                QVERIFY(box->text().isEmpty());
                QCOMPARE(aye->text(), QStringLiteral("Aye"));
                QCOMPARE(aye->geometry(), QRect(3, 30, 73, 30));
                QVERIFY(aye->isDefault());
                QCOMPARE(nay->text(), QStringLiteral("Nay"));
                QCOMPARE(nay->geometry(), QRect(79, 30, 73, 30));
                QVERIFY(!nay->isDefault());
                QCOMPARE(aye->font().family(), QStringLiteral("Papyrus ICG"));
                QCOMPARE(nay->font().pointSizeF(), 14.25);
                const QRect screen = QGuiApplication::primaryScreen()->geometry();
                // The frame's centre is compared, so the title bar and borders count; the
                // tolerance is wider vertically than sideways.
                QVERIFY(qAbs(dialog.frameGeometry().center().x() - screen.center().x()) <= 8);
                QVERIFY(qAbs(dialog.frameGeometry().center().y() - screen.center().y()) <= 16);
            }();
            dialog.show();
            QTest::keyClicks(box, QStringLiteral("Mill Lane"));
            // Read after typing but before Return, to show that keystrokes alone leave the pending
            // label untouched.
            escapeLeft = window.labels().pending_text;
            QTest::keyClick(box, Qt::Key_Return);
            // Return must have closed the dialog through its default button. If it is still open,
            // -2 is reported, which is neither Accepted (1) nor Rejected (0).
            return dialog.isVisible() ? -2 : dialog.result();
        });
        window.labels().pending_text = QStringLiteral("unchanged while typing");
        window.menus().mText->trigger();
        QCOMPARE(scripted->modalRuns, 1);
        QCOMPARE(escapeLeft, QStringLiteral("unchanged while typing"));
        QCOMPARE(window.labels().pending_text, QStringLiteral("Mill Lane"));

        // Created afresh each time: the box is empty again.
        QString secondText = QStringLiteral("unset");
        scripted->modalAnswers.push_back([&](QDialog& dialog) {
            secondText = dialog.findChild<QLineEdit*>(QStringLiteral("DrawText"))->text();
            // 0 is QDialog::Rejected, so this second run takes no text.
            return 0;
        });
        window.menus().mText->trigger();
        // An empty and a null QString compare equal, so this asks only for no text; "unset" would
        // remain had the lambda not run.
        QCOMPARE(secondText, QString());
    }

    // How the dialog ends decides what is pending; a label that was pending before counts.
    void dialogAnswers_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("how");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pending");
        QTest::newRow("Aye") << "" << int(TextAnswer::Aye) << "Market St" << "Market St";
        QTest::newRow("Aye keeps blanks") << "" << int(TextAnswer::Aye) << "  Old  Quay " << "  Old  Quay ";
        QTest::newRow("Aye, markup is text") << "" << int(TextAnswer::Aye) << "<b>Inn</b> & Co" << "<b>Inn</b> & Co";
        QTest::newRow("empty Aye") << "" << int(TextAnswer::Aye) << "" << "";
        QTest::newRow("Nay") << "" << int(TextAnswer::Nay) << "Market St" << "";
        QTest::newRow("Escape, as Nay") << "" << int(TextAnswer::Escape) << "Market St" << "";
        QTest::newRow("close box") << "" << int(TextAnswer::CloseBox) << "Market St" << "";
        QTest::newRow("Aye replaces pending") << "Quay" << int(TextAnswer::Aye) << "Mill" << "Mill";
        // An empty Aye is not ignored: it replaces the earlier label with nothing, which ends it.
        QTest::newRow("empty Aye while pending") << "Quay" << int(TextAnswer::Aye) << "" << "";
        QTest::newRow("Nay while pending") << "Quay" << int(TextAnswer::Nay) << "Mill" << "";
        QTest::newRow("Escape while pending") << "Quay" << int(TextAnswer::Escape) << "Mill" << "";
        // The one outcome that spares the earlier label. Nay and Escape clear it, so the close box
        // must not be treated as another Nay.
        QTest::newRow("close box while pending") << "Quay" << int(TextAnswer::CloseBox) << "Mill" << "Quay";
    }
    void dialogAnswers()
    {
        QFETCH(QString, before);
        QFETCH(int, how);
        QFETCH(QString, typed);
        QFETCH(QString, pending);
        ScopedScriptedPlatform scripted;
        MainWindow window;
        const QImage blank = window.PictureTown()->image().copy();
        // The earlier label is set up through the dialog as well, so pointer and cursor are in
        // their pending state, not just the string.
        if (!before.isEmpty()) {
            textLabel(window, *scripted, TextAnswer::Aye, before);
            QCOMPARE(window.PictureTown()->mousePointer(), int(kIBeam));
        }
        textLabel(window, *scripted, TextAnswer(how), typed);

        QCOMPARE(window.labels().pending_text, pending);
        QLabel* cursor = textCursor(window);
        // The window is never shown here, so isVisible() would be false throughout. isVisibleTo()
        // asks whether the cursor would appear if the canvas did.
        QCOMPARE(cursor->isVisibleTo(window.PictureTown()), !pending.isEmpty());
        QCOMPARE(window.PictureTown()->mousePointer(), pending.isEmpty() ? int(kCrosshair) : int(kIBeam));
        if (!pending.isEmpty()) {
            QCOMPARE(cursor->text(), pending);
            // Sized to its text in the canvas font.
            const QFontMetrics metrics(window.style().text.Font);
            // With flags of 0 the ampersand in the markup row is measured as an ordinary
            // character, so a cursor that took it for a shortcut mark, or the tags for formatting,
            // would have another size.
            QCOMPARE(cursor->size(), metrics.size(0, pending));
        }
        QVERIFY(!window.document().isChanged());
        QCOMPARE(window.PictureTown()->image(), blank);
    }

    // Left and middle print the label; right drops it. Every press ends the pending label.
    void pressPlacesOrDrops_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("hidePointer");
        QTest::addColumn<bool>("printed");
        QTest::newRow("left") << int(Qt::LeftButton) << false << true;
        QTest::newRow("middle") << int(Qt::MiddleButton) << false << true;
        QTest::newRow("right") << int(Qt::RightButton) << false << false;
        QTest::newRow("left, pointer hidden") << int(Qt::LeftButton) << true << true;
        QTest::newRow("right, pointer hidden") << int(Qt::RightButton) << true << false;
    }
    void pressPlacesOrDrops()
    {
        QFETCH(int, button);
        QFETCH(bool, hidePointer);
        QFETCH(bool, printed);
        ScopedScriptedPlatform scripted;
        ShownWindow shown;
        MainWindow& window = shown.window;
        window.menus().mHideMouse->setChecked(hidePointer);
        textLabel(window, *scripted, TextAnswer::Aye, QStringLiteral("Harbour Road"));
        const QPoint at(150, 90);
        moveOn(shown.canvas(), at);
        QCOMPARE(textCursor(window)->pos(), at);
        // Set by hand so that the check after the press can tell that the press cleared it.
        window.buildingTool().placing = true;

        pressOn(shown.canvas(), Qt::MouseButton(button), at);

        QCOMPARE(window.labels().pending_text, QString());
        QVERIFY(!window.buildingTool().placing);
        QVERIFY(textCursor(window)->isHidden());
        QCOMPARE(shown.canvas()->mousePointer(), hidePointer ? int(kCustomPointer) : int(kCrosshair));
        QCOMPARE(window.document().isChanged(), printed);
        // Ink must be present exactly when the row says printed, so a dropped label may not leave
        // even one pixel.
        QCOMPARE(inkBounds(shown.town(), kWhite).isEmpty(), !printed);
        releaseOn(shown.canvas(), Qt::MouseButton(button), at);

        // A one-off: the next press is building mode's again and prints nothing more.
        const QImage after = shown.town().copy();
        // The middle button would print if a label were still pending, and the point 40 pixels
        // away keeps a second print from hiding under the first.
        pressOn(shown.canvas(), Qt::MiddleButton, at + QPoint(40, 40));
        releaseOn(shown.canvas(), Qt::MiddleButton, at + QPoint(40, 40));
        QCOMPARE(shown.town(), after);
    }

    // The ink lies inside the text's box with its top-left at the press point, exactly where
    // the text cursor showed it.
    void printedTextTopLeftAtPress_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("townDpi"); // as a town file may have stored it; 0 keeps the default
        QTest::newRow("inside") << QPoint(200, 120) << "Ab" << 0;
        QTest::newRow("corner") << QPoint(0, 0) << "Hd" << 0;
        QTest::newRow("odd point") << QPoint(333, 77) << "Town Hall" << 0;
        QTest::newRow("town at 72 dpi") << QPoint(50, 300) << "Town Hall" << 72;
        QTest::newRow("town at 300 dpi") << QPoint(50, 300) << "Town Hall" << 300;
    }
    void printedTextTopLeftAtPress()
    {
        QFETCH(QPoint, at);
        QFETCH(QString, text);
        QFETCH(int, townDpi);
        ScopedScriptedPlatform scripted;
        ShownWindow shown;
        MainWindow& window = shown.window;
        if (townDpi) {
            QImage town = shown.town().copy();
            // QImage stores dots per metre, and an inch is 0.0254 m: 72 dpi gives 2835 and 300 dpi
            // gives 11811. Fonts sized in points scale with this when painted on an image, so the
            // print must be kept from growing or shrinking with the town's setting.
            town.setDotsPerMeterX(qRound(townDpi / 0.0254));
            town.setDotsPerMeterY(qRound(townDpi / 0.0254));
            window.document().replaceTown(town);
        }
        textLabel(window, *scripted, TextAnswer::Aye, text);
        moveOn(shown.canvas(), at);
        QLabel* cursor = textCursor(window);
        // Grabbed before the press, since the press ends the label and hides the cursor.
        const QImage shownCursor = cursor->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The top-right pixel serves as the cursor's ground colour, so the text must leave that
        // corner free of ink.
        const QRect cursorInk = inkBounds(shownCursor, shownCursor.pixel(shownCursor.width() - 1, 0));

        pressOn(shown.canvas(), Qt::LeftButton, at);
        releaseOn(shown.canvas(), Qt::LeftButton, at);

        const QRect ink = inkBounds(shown.town(), kWhite);
        const QFontMetrics metrics(window.style().text.Font);
        const QRect box(at, QSize(metrics.horizontalAdvance(text), metrics.height()));
        QVERIFY2(box.contains(ink), qPrintable(QStringLiteral("ink %1,%2 %3x%4 outside the text box")
                                                   .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
        // Not merely inside: the ink starts where the glyphs of a top-left placed line do.
        QVERIFY(ink.left() - at.x() <= 2);
        // Capitals start ascent minus capHeight below the top of the line, and one pixel is
        // allowed for rounding: with an ascent of 20 and a cap height of 15, the ink may start at
        // most 6 down. This relies on each row's text having a capital.
        QVERIFY(ink.top() - at.y() <= metrics.ascent() - metrics.capHeight() + 1);
        // Shifting by -at turns town coordinates into the cursor's own, so position and size must
        // both match to the pixel.
        QCOMPARE(ink.translated(-at), cursorInk);
    }

    void colourInsideGlyphsIsForeColor()
    {
        ScopedScriptedPlatform scripted;
        ShownWindow shown;
        MainWindow& window = shown.window;
        DrawingStyle& style = window.style();
        style.text.Font.setPointSize(28);
        style.text.Font.setBold(true);
        // Three different channel values, so that swapped red and blue would be noticed.
        style.ForeColor = QColor(30, 120, 200);
        textLabel(window, *scripted, TextAnswer::Aye, QStringLiteral("IH"));
        pressOn(shown.canvas(), Qt::MiddleButton, QPoint(60, 40));
        releaseOn(shown.canvas(), Qt::MiddleButton, QPoint(60, 40));
        // The box sets the bar for the count below: ink of 40 by 28 is 1120 pixels, so more than
        // 280 must have the exact colour. Large bold strokes make that reachable.
        const QRect ink = inkBounds(shown.town(), kWhite);
        QVERIFY(!ink.isEmpty());
        // Solid strokes come out in exactly the colour; only edges blend with the town.
        QVERIFY(countColour(shown.town(), qRgb(30, 120, 200), ink) > ink.width() * ink.height() / 4);
    }

    // Precedence: a pending label takes moves and presses even in drawing mode; the release
    // still goes to drawing mode, which paints its dab there.
    void pendingLabelComesBeforeDrawingMode_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("left places") << int(Qt::LeftButton);
        QTest::newRow("right drops") << int(Qt::RightButton);
    }
    void pendingLabelComesBeforeDrawingMode()
    {
        QFETCH(int, button);
        ScopedScriptedPlatform scripted;
        ShownWindow shown;
        MainWindow& window = shown.window;
        RecordingDrawing drawing;
        window.menus().mDrawing->setChecked(true);
        // Set after drawing mode is switched on, so the recorder is the last tool made active.
        window.router().setActive(&drawing);
        // Something on the overlay, as a brush outline or preview would leave it.
        const CanvasOverlay& overlay = window.PictureTown()->overlay();
        window.PictureTown()->overlay().showOutline(QPointF(20, 20), 5, Qt::black);

        textLabel(window, *scripted, TextAnswer::Aye, QStringLiteral("Dock"));
        const QPoint at(120, 140);
        moveOn(shown.canvas(), at);
        QCOMPARE(textCursor(window)->pos(), at);
        QVERIFY(drawing.moves.isEmpty());
        // The outline is still the only item: the label's move neither cleared the overlay nor
        // added to it.
        QCOMPARE(overlay.items().size(), size_t(1));

        pressOn(shown.canvas(), Qt::MouseButton(button), at);
        QVERIFY(drawing.downs.isEmpty());
        QCOMPARE(window.document().isChanged(), button == Qt::LeftButton);
        releaseOn(shown.canvas(), Qt::MouseButton(button), at);
        QCOMPARE(drawing.ups, QList<QPoint>{at});
        // The recorder keeps buttons as integers, and Qt numbers the left one 1 and the right one
        // 2.
        QCOMPARE(drawing.upButtons, QList<int>{button == Qt::LeftButton ? 1 : 2});
        QCOMPARE(window.labels().pending_text, QString());
    }
};

// Supplies main() with a GUI application. The moc output is included after it because a Q_OBJECT
// class defined in a .cpp file needs its generated code in the same unit, below the class.
QTEST_MAIN(TestTextLabels)
#include "test_text_labels.moc"
