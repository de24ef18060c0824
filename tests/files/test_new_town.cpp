#include "app/main_window.h"
#include "canvas/town_canvas.h"
#include "files/new_town.h"
#include "files/new_town_dialog.h"
#include "support/core/address_space_cap.h"
#include "support/core/town_fill.h"
#include "support/scripted_platform.h"
#include "support/town_state.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>


using namespace burgolan;
using namespace burgolan::test;

namespace {

constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kInk = 0xff102030;

// A modal answer that types the two sides and presses Aye.
std::function<int(QDialog&)> typeAndAccept(const QString& width, const QString& height)
{
    return [width, height](QDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("HorizPixels"))->setText(width);
        dialog.findChild<QLineEdit*>(QStringLiteral("VertPixels"))->setText(height);
        dialog.findChild<QPushButton*>(QStringLiteral("OK"))->click();
        return dialog.result();
    };
}

// The town with some drawing on it that a new town must remove (or keep).
void drawSomething(MainWindow& window)
{
    test::fillArea(window.document(), QRect(5, 5, 1, 1), QColor(kInk), QStringLiteral("Stamp"));
}

bool allWhite(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kWhite)
                return false;
    return true;
}

} // namespace

class TestNewTown : public QObject {
    Q_OBJECT
private slots:
    void questionOnlyWhenThereAreChanges_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<bool>("dialogShown");
        QTest::newRow("no changes: straight to the dialog") << false << false << true;
        QTest::newRow("changes, No: nothing happens") << true << false << false;
        QTest::newRow("changes, Yes: the dialog") << true << true << true;
    }
    void questionOnlyWhenThereAreChanges()
    {
        QFETCH(bool, changed);
        QFETCH(bool, answerYes);
        QFETCH(bool, dialogShown);
        ScopedScriptedPlatform scripted;
        scripted->questionAnswers.push_back(answerYes);
        MainWindow window;
        setTownChanged(window.document(), changed);
        window.menus().mNew->trigger();
        QCOMPARE(scripted->messages.size(), size_t(changed ? 1 : 0));
        if (changed) {
            QCOMPARE(scripted->messages[0].kind, QStringLiteral("question"));
            QCOMPARE(scripted->messages[0].text,
                     QStringLiteral("Changes have been made.\r\nAre you sure you want to create a New town?"));
            QCOMPARE(scripted->messages[0].title, QStringLiteral("New Town Warning"));
        }
        QCOMPARE(scripted->modalRuns, dialogShown ? 1 : 0);
        QCOMPARE(window.document().isChanged(), changed); // the dialog was not confirmed
    }

    void ayeMakesABlankTownOfTheTypedSize_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QSize>("size");
        QTest::newRow("unchanged 800 x 600") << QStringLiteral("800") << QStringLiteral("600") << QSize(800, 600);
        QTest::newRow("1000 x 750") << QStringLiteral("1000") << QStringLiteral("750") << QSize(1000, 750);
        QTest::newRow("halves to even, trailing text") << QStringLiteral("12.5") << QStringLiteral("13.5") << QSize(12, 14);
        QTest::newRow("smallest") << QStringLiteral("1") << QStringLiteral("1") << QSize(1, 1);
        QTest::newRow("exponent and hexadecimal") << QStringLiteral("2e3") << QStringLiteral("&H40") << QSize(2000, 64);
    }
    void ayeMakesABlankTownOfTheTypedSize()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QSize, size);
        ScopedScriptedPlatform scripted;
        scripted->questionAnswers.push_back(true);
        scripted->modalAnswers.push_back(typeAndAccept(width, height));
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        drawSomething(window);
        window.townFiles().town_file = QStringLiteral("/towns/old.bmp");
        window.townFiles().town_folder = QStringLiteral("/towns");
        setTownFile(window.document(), QStringLiteral("/towns/old.bmp")); // as after an opened town
        window.TownHScroll()->setValue(50);

        window.menus().mNew->trigger();
        QCOMPARE(window.document().size(), size);
        QCOMPARE(window.PictureTown()->size(), size);
        const QImage& town = window.PictureTown()->image();
        QCOMPARE(town.size(), size);
        QCOMPARE(town.format(), QImage::Format_RGB32);
        QVERIFY(allWhite(town));
        QVERIFY(!window.document().isChanged());
        QVERIFY(!window.menus().mSave->isEnabled());
        QCOMPARE(window.townFiles().town_file, QStringLiteral("/towns/old.bmp"));
        QCOMPARE(window.townFiles().town_folder, QStringLiteral("/towns"));
        QVERIFY(scripted->messages.size() == 1); // only the question
        // Fitted to the view as after a resize: bars at 0 where needed, canvas placed.
        const QSize view = window.PictureTownHolder()->size();
        QCOMPARE(window.TownHScroll()->isVisible(), size.width() > view.width());
        QCOMPARE(window.TownVScroll()->isVisible(), size.height() > view.height());
        QCOMPARE(window.TownHScroll()->value(), 0);
        if (size.width() > view.width())
            QCOMPARE(window.TownHScroll()->maximum(), size.width() - view.width());
        if (size.width() > view.width() && size.height() > view.height())
            QCOMPARE(window.PictureTown()->pos(), QPoint(0, 0));
        if (size.width() <= view.width() && size.height() <= view.height())
            QCOMPARE(window.PictureTown()->pos(),
                     QPoint((view.width() - size.width()) / 2, (view.height() - size.height()) / 2));
    }

    void nayCloseBoxAndEscapeChangeNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Nay") << QStringLiteral("Nay");
        QTest::newRow("close box") << QStringLiteral("close");
        QTest::newRow("Escape, as Nay") << QStringLiteral("Escape");
    }
    void nayCloseBoxAndEscapeChangeNothing()
    {
        QFETCH(QString, how);
        ScopedScriptedPlatform scripted;
        scripted->questionAnswers.push_back(true);
        bool openAfterEscape = false;
        scripted->modalAnswers.push_back([&](QDialog& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("HorizPixels"))->setText(QStringLiteral("50"));
            dialog.findChild<QLineEdit*>(QStringLiteral("VertPixels"))->setText(QStringLiteral("40"));
            dialog.show();
            if (how == QStringLiteral("close")) {
                dialog.close();
            } else {
                if (how == QStringLiteral("Escape")) {
                    QTest::keyClick(dialog.findChild<QLineEdit*>(QStringLiteral("HorizPixels")), Qt::Key_Escape);
                    openAfterEscape = dialog.isVisible();
                } else {
                    dialog.findChild<QPushButton*>(QStringLiteral("Cancel"))->click();
                }
            }
            return dialog.result();
        });
        MainWindow window;
        drawSomething(window);
        window.menus().mNew->trigger();
        if (how == QStringLiteral("Escape"))
            QVERIFY(!openAfterEscape);
        QCOMPARE(window.document().size(), QSize(800, 600));
        QCOMPARE(window.PictureTown()->size(), QSize(800, 600));
        QCOMPARE(window.PictureTown()->image().pixel(5, 5), kInk);
        QVERIFY(window.document().isChanged());
    }

    void refusedSizesKeepTheDialogOpen_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::newRow("zero") << QStringLiteral("0") << QStringLiteral("100");
        QTest::newRow("negative") << QStringLiteral("100") << QStringLiteral("-5");
        QTest::newRow("beyond 32767") << QStringLiteral("9e9") << QStringLiteral("100");
        QTest::newRow("just beyond") << QStringLiteral("100") << QStringLiteral("33e3");
        QTest::newRow("no number") << QStringLiteral("abc") << QStringLiteral("100");
        QTest::newRow("empty") << QStringLiteral("100") << QString();
        QTest::newRow("rounds to 0") << QStringLiteral(".5") << QStringLiteral("100");
    }
    void refusedSizesKeepTheDialogOpen()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        ScopedScriptedPlatform scripted;
        bool openAfterRefusal = false;
        bool acceptedAfterRefusal = true;
        scripted->modalAnswers.push_back([&](QDialog& dialog) {
            auto* horiz = dialog.findChild<QLineEdit*>(QStringLiteral("HorizPixels"));
            auto* vert = dialog.findChild<QLineEdit*>(QStringLiteral("VertPixels"));
            dialog.show();
            horiz->setText(width);
            vert->setText(height);
            dialog.findChild<QPushButton*>(QStringLiteral("OK"))->click();
            openAfterRefusal = dialog.isVisible();
            acceptedAfterRefusal = dialog.result() == QDialog::Accepted;
            // Corrected, the same dialog is accepted.
            horiz->setText(QStringLiteral("70"));
            vert->setText(QStringLiteral("30"));
            dialog.findChild<QPushButton*>(QStringLiteral("OK"))->click();
            return dialog.result();
        });
        MainWindow window;
        window.menus().mNew->trigger();
        QVERIFY(openAfterRefusal);
        QVERIFY(!acceptedAfterRefusal);
        QCOMPARE(scripted->messages.size(), size_t(1));
        QCOMPARE(scripted->messages[0].kind, QStringLiteral("warning"));
        QCOMPARE(scripted->messages[0].title, QStringLiteral("New Town"));
        QVERIFY(scripted->messages[0].text.contains(QStringLiteral("from 1 to 32767")));
        QCOMPARE(window.PictureTown()->size(), QSize(70, 30));
    }

    void dialogOffersTheSizeAndSelectsWhatGetsFocus()
    {
        NewTownDialog dialog(QSize(640, 480));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(dialog.size(), QSize(275, 89));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("New Town"));
        QLineEdit* horiz = dialog.HorizPixels();
        QLineEdit* vert = dialog.VertPixels();
        QCOMPARE(QApplication::focusWidget(), horiz);
        QCOMPARE(horiz->selectedText(), QStringLiteral("640"));
        // Focus order: width, height, Aye, Nay; each box selects its text on the way in.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), vert);
        QCOMPARE(vert->selectedText(), QStringLiteral("480"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dialog.OK());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dialog.Cancel());
        // A click into a box selects all of it too, so typing replaces the value.
        QTest::mouseClick(horiz, Qt::LeftButton, {}, QPoint(2, 5));
        QTRY_COMPARE(horiz->selectedText(), QStringLiteral("640"));
        QTest::keyClicks(horiz, QStringLiteral("123456"));
        QCOMPARE(horiz->text(), QStringLiteral("1234")); // four characters at most
        // Enter presses Aye.
        QTest::keyClick(horiz, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.new_town_accepted);
        QCOMPARE(dialog.chosenSize(), QSize(1234, 480));
    }

    void aTownWiderThanFourDigitsIsOfferedInFull()
    {
        NewTownDialog dialog(QSize(20000, 32767));
        QCOMPARE(dialog.HorizPixels()->text(), QStringLiteral("20000"));
        QCOMPARE(dialog.VertPixels()->text(), QStringLiteral("32767"));
    }

    void aTownThatCannotBeAllocatedLeavesTheOldOne()
    {
#ifdef BURGOLAN_SANITIZED
        QSKIP("AddressSanitizer reserves terabytes of shadow memory: no address-space limit fits");
#endif
        ScopedScriptedPlatform scripted;
        scripted->modalAnswers.push_back(typeAndAccept(QStringLiteral("32e3"), QStringLiteral("32e3")));
        MainWindow window;
        drawSomething(window);
        window.document().markSaved(QStringLiteral("/towns/old.bmp")); // saved there: no question
        // Cap the address space 1 GB above what the process uses, so the 4 GB town cannot be
        // mapped while everything else still can.
        AddressSpaceCap cap(qint64(1) << 30);
        QVERIFY(cap.active());
        window.menus().mNew->trigger();
        cap.lift();

        QCOMPARE(scripted->messages.size(), size_t(1));
        QCOMPARE(scripted->messages[0].kind, QStringLiteral("warning"));
        QCOMPARE(scripted->messages[0].title, QStringLiteral("New Town"));
        QVERIFY(scripted->messages[0].text.contains(QStringLiteral("32000 x 32000")));
        QCOMPARE(window.document().size(), QSize(800, 600));
        QCOMPARE(window.PictureTown()->size(), QSize(800, 600));
        QCOMPARE(window.PictureTown()->image().pixel(5, 5), kInk);
        QVERIFY(window.menus().mSave->isEnabled());
    }
};

QTEST_MAIN(TestNewTown)
#include "test_new_town.moc"
