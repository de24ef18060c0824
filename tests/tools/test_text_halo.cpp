// The label halo: the outline's pixels lie around the glyphs at the chosen width and colour, no
// halo prints today's label, the text cursor shows the same outline, and Text Halo... sets and
// remembers it.
#include "label_script.h"

#include "core/text_halo.h"
#include "town/town_document.h"
#include "town/town_painter.h"
#include "platform/settings.h"
#include "tools/halo_dialog.h"
#include "tools/text_cursor.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QSpinBox>

using namespace burgolan;
using namespace burgolan::test;

namespace {

const QRgb kGround = qRgb(40, 90, 40); // a dark town, so a white halo shows
const QRgb kInk = qRgb(0, 0, 0);

QImage groundTown()
{
    QImage town(240, 120, QImage::Format_RGB32);
    town.fill(kGround);
    return town;
}

// A bold label printed at (30, 20) on a town of its own.
QImage printed(int haloWidth, const QColor& haloColour, const QString& text = QStringLiteral("IHx"))
{
    TownDocument document;
    document.replaceTown(groundTown());
    TextStyle style;
    style.Font.setPointSize(24);
    style.Font.setBold(true);
    style.HaloWidth = haloWidth;
    style.HaloColor = haloColour;
    printLabel(document, QPointF(30, 20), text, style, QColor(kInk));
    return document.image();
}

bool close(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) <= 2 && qAbs(qGreen(a) - qGreen(b)) <= 2 && qAbs(qBlue(a) - qBlue(b)) <= 2;
}

// Does any pixel within a halo of `width` of (x, y) satisfy `hit`?
template <typename Hit>
bool near(const QImage& image, int x, int y, int width, Hit hit)
{
    for (int dy = -width; dy <= width; ++dy)
        for (int dx = -width; dx <= width; ++dx)
            if (withinHalo(dx, dy, width) && image.rect().contains(x + dx, y + dy) && hit(image.pixel(x + dx, y + dy)))
                return true;
    return false;
}

} // namespace

class TestTextHalo : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        programSettings()->clear();
    }

    void haloSurroundsTheGlyphs_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("1, white") << 1 << QColor(Qt::white);
        QTest::newRow("2, yellow") << 2 << QColor(255, 220, 0);
        QTest::newRow("4, white") << 4 << QColor(Qt::white);
    }
    void haloSurroundsTheGlyphs()
    {
        QFETCH(int, width);
        QFETCH(QColor, colour);
        const QImage plain = printed(0, colour);
        const QImage haloed = printed(width, colour);
        const QRgb halo = colour.rgb();
        int haloPixels = 0;
        for (int y = 0; y < plain.height(); ++y) {
            for (int x = 0; x < plain.width(); ++x) {
                const QRgb before = plain.pixel(x, y);
                const QRgb after = haloed.pixel(x, y);
                // The glyphs' solid strokes stay as they were (but for the odd pixel the glyph
                // does not quite cover, where the halo shows through by a shade).
                if (before == kInk)
                    QVERIFY(close(after, kInk));
                // Around a solid stroke, out to the width, lies the halo in its colour (a glyph's
                // faintest edge too faint to show on the town may darken it by a shade).
                if (before == kGround && near(plain, x, y, width, [](QRgb p) { return p == kInk; })) {
                    QVERIFY(close(after, halo));
                    ++haloPixels;
                }
                // And nothing changes further out (again but for the faintest glyph edges).
                if (!near(plain, x, y, width, [](QRgb p) { return p != kGround; }))
                    QVERIFY(close(after, kGround));
            }
        }
        QVERIFY(haloPixels > 0);
    }

    // With no halo a label is the glyphs alone, laid on the town as they always were, whatever
    // halo colour is set.
    void noHaloIsThePlainLabel()
    {
        const QImage label = printed(0, Qt::red);
        QImage expected = groundTown();
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(24);
        font.setBold(true);
        QImage sheet(expected.size(), QImage::Format_ARGB32_Premultiplied);
        sheet.fill(Qt::transparent);
        {
            QPainter painter(&sheet);
            painter.setFont(font);
            painter.setPen(QColor(kInk));
            painter.drawText(QPointF(30, 20 + QFontMetricsF(font).ascent()), QStringLiteral("IHx"));
        }
        QPainter(&expected).drawImage(0, 0, sheet);
        QVERIFY(label != groundTown());
        QCOMPARE(label, expected);
    }

    // Text Halo... : OK takes the width and the colour chosen through the colour dialog, Cancel
    // (of either dialog) keeps what was there; the choice outlives the window.
    void haloDialogSetsAndRemembers_data()
    {
        QTest::addColumn<bool>("pickColour");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("width");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("width and colour") << true << true << 3 << QColor(255, 220, 0);
        QTest::newRow("colour dialog cancelled") << false << true << 3 << QColor(Qt::white);
        QTest::newRow("cancelled") << true << false << 0 << QColor(Qt::white);
    }
    void haloDialogSetsAndRemembers()
    {
        QFETCH(bool, pickColour);
        QFETCH(bool, ok);
        QFETCH(int, width);
        QFETCH(QColor, colour);
        ScopedScriptedPlatform scripted;
        {
            MainWindow window;
            QCOMPARE(window.style().text.HaloWidth, 0);
            QCOMPARE(window.style().text.HaloColor, QColor(Qt::white));
            QColor offered;
            scripted->dialogAnswers.push_back([&](CommonDialog& dialog) {
                offered = dialog.Color;
                dialog.Color = QColor(255, 220, 0);
                return pickColour;
            });
            QString shownName;
            scripted->modalAnswers.push_back([&](QDialog& dialog) -> int {
                shownName = dialog.objectName();
                auto* spin = dialog.findChild<QSpinBox*>(QStringLiteral("HaloWidth"));
                [&] {
                    QCOMPARE(spin->value(), 0);
                    QCOMPARE(spin->minimum(), 0);
                    QCOMPARE(spin->maximum(), 4);
                }();
                spin->setValue(3);
                dialog.findChild<QPushButton*>(QStringLiteral("HaloColor"))->click();
                return ok ? QDialog::Accepted : QDialog::Rejected;
            });
            window.menus().mHalo->trigger();
            QCOMPARE(shownName, QStringLiteral("frmHalo"));
            QCOMPARE(scripted->dialogCalls, QStringList{QStringLiteral("color")});
            QCOMPARE(offered, QColor(Qt::white));
            QCOMPARE(window.style().text.HaloWidth, width);
            QCOMPARE(window.style().text.HaloColor, colour);
        }
        MainWindow again;
        QCOMPARE(again.style().text.HaloWidth, width);
        QCOMPARE(again.style().text.HaloColor, colour);
    }

    // The text cursor carries the same outline, around the text at the point where it will print.
    void cursorShowsTheHalo()
    {
        ScopedScriptedPlatform scripted;
        MainWindow window;
        window.resize(900, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TextStyle& style = window.style().text;
        style.Font.setPointSize(20);
        window.labels().stDrawText()->setFont(style.Font);
        style.HaloWidth = 3;
        style.HaloColor = QColor(255, 0, 0);
        textLabel(window, *scripted, TextAnswer::Aye, QStringLiteral("Quay"));
        const QPoint at(120, 80);
        moveOn(window.PictureTown(), at);
        TextCursor& cursor = window.labels().textCursor();
        QCOMPARE(cursor.pos(), at - QPoint(3, 3));
        const QImage shown = cursor.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(countColour(shown, qRgb(255, 0, 0), shown.rect()) > 0);

        pressOn(window.PictureTown(), Qt::LeftButton, at);
        releaseOn(window.PictureTown(), Qt::LeftButton, at);
        const QImage& town = window.document().image();
        const QRect haloInTown = inkBounds(town, qRgb(255, 255, 255));
        QVERIFY(countColour(town, qRgb(255, 0, 0), haloInTown) > 0);
        // The red outline covers the same pixels on the cursor as in the town.
        const QRect haloOnCursor = inkBounds(shown, shown.pixel(shown.width() - 1, 0));
        QCOMPARE(haloOnCursor.translated(cursor.pos()), haloInTown);
    }
};

QTEST_MAIN(TestTextHalo)
#include "test_text_halo.moc"
