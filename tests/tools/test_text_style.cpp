/*
 * Drives the main window through scripted dialogs and mouse events and checks where a label's font
 * and colour come from. The tests queue answers on the scripted platform, trigger a menu command,
 * then read both what the dialog held as it opened and what the window kept afterwards. The
 * window's style is the shared state: the font command updates it together with the pending text
 * cursor, the colour command sets ForeColor, and a press on the canvas draws with it. An answer
 * has to be queued before its command is triggered, because the dialog runs during the trigger.
 */
#include "label_script.h"

using namespace burgolan;
using namespace burgolan::test;

namespace {

const QRgb kWhite = qRgb(255, 255, 255);

struct FontAttributes {
    QString name;
    double size;
    bool bold, italic, strikethru, underline;
};

FontAttributes attributesOf(const QFont& font)
{
    return {font.family(), font.pointSizeF(), font.bold(), font.italic(), font.strikeOut(), font.underline()};
}

// Reads the dialog into the same struct as the font overload, so dialogs, cursors and styles can
// be held against one expected value with a single QCOMPARE.
FontAttributes attributesOf(const CommonDialog& dialog)
{
    return {dialog.FontName, dialog.FontSize, dialog.FontBold, dialog.FontItalic, dialog.FontStrikethru,
            dialog.FontUnderline};
}

// Sizes go through qFuzzyCompare, whose tolerance is relative to the values: it absorbs rounding
// at 9.75 or 20 but would not work against zero.
bool operator==(const FontAttributes& a, const FontAttributes& b)
{
    return a.name == b.name && qFuzzyCompare(a.size, b.size) && a.bold == b.bold && a.italic == b.italic
        && a.strikethru == b.strikethru && a.underline == b.underline;
}

// QCOMPARE finds this by argument-dependent lookup and frees the returned string itself, so it
// must be a heap copy from QTest::toString. The start font prints as "Arial 9.75pt"; an attribute
// that is set adds its word.
char* toString(const FontAttributes& f)
{
    return QTest::toString(QStringLiteral("%1 %2pt%3%4%5%6")
                               .arg(f.name)
                               .arg(f.size)
                               .arg(f.bold ? " bold" : "", f.italic ? " italic" : "",
                                    f.strikethru ? " strikethru" : "", f.underline ? " underline" : ""));
}

const FontAttributes kStartFont{QStringLiteral("Arial"), 9.75, false, false, false, false};


// Places `text` with a left press at `at` through the real canvas.
void placeLabel(MainWindow& window, ScriptedPlatform& scripted, const QString& text, QPoint at)
{
    textLabel(window, scripted, TextAnswer::Aye, text);
    moveOn(window.PictureTown(), at);
    pressOn(window.PictureTown(), Qt::LeftButton, at);
    releaseOn(window.PictureTown(), Qt::LeftButton, at);
}

void chooseColour(MainWindow& window, ScriptedPlatform& scripted, QColor colour)
{
    // The answer is stored and runs later, inside trigger(), so the lambda holds its own copy of
    // the colour. Returning true accepts the dialog.
    scripted.dialogAnswers.push_back([colour](CommonDialog& dialog) {
        dialog.Color = colour;
        return true;
    });
    window.menus().mColor->trigger();
}

} // namespace

class TestTextStyle : public QObject {
    Q_OBJECT
private slots:
    void fontDialogOpensOnCurrentFontAndSetsBoth()
    {
        ScopedScriptedPlatform scripted;
        MainWindow window;
        window.CommonDialog1().Flags = 64; // left over from another command
        textLabel(window, *scripted, TextAnswer::Aye, QStringLiteral("Harbour"));
        QLabel* cursor = textCursor(window);
        const QSize before = cursor->size();

        const FontAttributes chosen{QStringLiteral("Liberation Serif"), 20, true, true, true, true};
        scripted->dialogAnswers.push_back([&](CommonDialog& dialog) {
            dialog.FontName = chosen.name;
            dialog.FontSize = chosen.size;
            dialog.FontBold = chosen.bold;
            dialog.FontItalic = chosen.italic;
            dialog.FontStrikethru = chosen.strikethru;
            dialog.FontUnderline = chosen.underline;
            return true;
        });
        window.menus().mFont->trigger();

        QCOMPARE(scripted->dialogCalls, QStringList{QStringLiteral("font")});
        // Holds the dialog as it opened, before the answer ran, which is why it still shows the
        // start font after the choice was made. It is read only ahead of the second trigger, which
        // adds an entry to the same container.
        const CommonDialog& shown = scripted->dialogsShown.at(0);
        QCOMPARE(shown.Flags, 1);
        QVERIFY(shown.CancelError);
        QCOMPARE(attributesOf(shown), kStartFont);
        // Both fonts take the choice; the pending cursor shows it at once, resized.
        QCOMPARE(attributesOf(cursor->font()), chosen);
        QCOMPARE(attributesOf(window.style().text.Font), chosen);
        QVERIFY(cursor->width() > before.width());
        QVERIFY(cursor->height() > before.height());

        // The next dialog opens on the choice.
        window.menus().mFont->trigger();
        QCOMPARE(attributesOf(scripted->dialogsShown.at(1)), chosen);
    }

    void cancelledDialogsChangeNothing_data()
    {
        QTest::addColumn<bool>("font");
        QTest::newRow("Text Font") << true;
        QTest::newRow("Text Color") << false;
    }
    void cancelledDialogsChangeNothing()
    {
        QFETCH(bool, font);
        ScopedScriptedPlatform scripted;
        MainWindow window;
        QAction* command = font ? window.menus().mFont : window.menus().mColor;
        // A dialog that had its fields changed before it was cancelled.
        scripted->dialogAnswers.push_back([](CommonDialog& dialog) {
            dialog.FontName = QStringLiteral("Liberation Mono");
            dialog.FontSize = 30;
            dialog.FontBold = true;
            dialog.Color = Qt::red;
            // False cancels, so nothing written above may reach the style or the cursor.
            return false;
        });
        command->trigger();
        QCOMPARE(attributesOf(textCursor(window)->font()), kStartFont);
        QCOMPARE(attributesOf(window.style().text.Font), kStartFont);
        QCOMPARE(window.style().ForeColor, QColor(Qt::black));

        // Opening again shows that the dialog is refilled from the style: leftovers of the
        // cancelled run would appear as 30 pt Liberation Mono or as red.
        command->trigger();
        QCOMPARE(scripted->dialogsShown.size(), size_t(2));
        if (font)
            QCOMPARE(attributesOf(scripted->dialogsShown.at(1)), kStartFont);
        else
            QCOMPARE(scripted->dialogsShown.at(1).Color, QColor(Qt::black));
    }

    // The label colour is the canvas's ForeColor at the press, whichever of Text Color and
    // the brush colour bars set it last. The bars belong to the drawing options window; here
    // the canvas's ForeColor is set directly, as the bars set it.
    void labelColourFollowsTheLastChoice()
    {
        ScopedScriptedPlatform scripted;
        MainWindow window;
        window.resize(900, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A heavy font, so the strokes have solid insides.
        scripted->dialogAnswers.push_back([](CommonDialog& dialog) {
            dialog.FontSize = 26;
            dialog.FontBold = true;
            return true;
        });
        window.menus().mFont->trigger();
        const QImage& town = window.document().image();
        const QColor cursorText = textCursor(window)->palette().color(QPalette::Disabled, QPalette::WindowText);

        struct Step {
            QColor colour;
            bool byDialog;
            QPoint at;
            QColor dialogOpensOn; // by dialog only
        };
        // The third opening expects (0, 0, 210), set directly in the second step, and not the
        // (200, 0, 0) last chosen by dialog, so the command must read ForeColor anew. The areas
        // checked are 90 pixels high and cover rows 20 to 109, 120 to 209 and 220 to 309, so they
        // do not overlap.
        const Step steps[] = {{QColor(200, 0, 0), true, {20, 20}, Qt::black},
                              {QColor(0, 0, 210), false, {20, 120}, {}},
                              {QColor(0, 150, 0), true, {20, 220}, QColor(0, 0, 210)}};
        for (const Step& step : steps) {
            if (step.byDialog) {
                chooseColour(window, *scripted, step.colour);
                QCOMPARE(scripted->dialogsShown.back().Color, step.dialogOpensOn);
            } else {
                window.style().ForeColor = step.colour;
            }
            placeLabel(window, *scripted, QStringLiteral("HIM"), step.at);
            const QRect area(step.at, QSize(300, 90));
            const QRect ink = inkBounds(town, kWhite, area);
            QVERIFY(!ink.isEmpty());
            // Smoothed glyph edges mix with white, so the exact colour need only fill more than a
            // fifth of the ink's box: over 600 pixels for a box of 100 by 30.
            QVERIFY(countColour(town, step.colour.rgb(), ink) > ink.width() * ink.height() / 5);
            for (const Step& other : steps)
                if (other.colour != step.colour)
                    QCOMPARE(countColour(town, other.colour.rgb(), area), 0);
        }
        // The cursor keeps its own look throughout.
        QCOMPARE(textCursor(window)->palette().color(QPalette::Disabled, QPalette::WindowText), cursorText);
        QCOMPARE(textCursor(window)->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::black));
    }
};

QTEST_MAIN(TestTextStyle)
#include "test_text_style.moc"
