/*
 * Checks the two steps around a font dialog: fontToShow turns the stored font into one the dialog
 * can display, and takeFontChoice writes the user's choice back. The second step needs the shown
 * font as well as the chosen one, because only a difference between them counts as a change.
 */
#include "platform/font_dialog_fit.h"

#include <QApplication>
#include <QFontDatabase>
#include <QtTest>

using namespace burgolan;

class TestFontDialogFit : public QObject {
    Q_OBJECT

    static CommonDialog labelFont()
    {
        CommonDialog dialog;
        dialog.FontName = QStringLiteral("Arial");
        // Not a whole size, so it is shown as 10, and a careless write-back would lose the 9.75.
        dialog.FontSize = 9.75;
        dialog.FontUnderline = true;
        return dialog;
    }

private slots:
    void opensOnAListedFamilyAndWholeSize()
    {
        const QFont shown = fontToShow(labelFont());
        QVERIFY2(QFontDatabase::families().contains(shown.family()), qPrintable(shown.family()));
        QCOMPARE(shown.pointSizeF(), 10.0);
        QVERIFY(shown.underline());
        QVERIFY(!shown.bold());
        // A listed family is shown as it is.
        CommonDialog serif = labelFont();
        // This family has to be installed where the test runs.
        serif.FontName = QStringLiteral("Liberation Serif");
        QCOMPARE(fontToShow(serif).family(), QStringLiteral("Liberation Serif"));
    }

    void choiceKeepsWhatWasLeftAsShown_data()
    {
        QTest::addColumn<QString>("family"); // empty: as shown
        QTest::addColumn<int>("size");       // 0: as shown
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("points");
        QTest::newRow("unchanged") << "" << 0 << false << "Arial" << 9.75;
        // Size and family keep their stored values, 9.75 and "Arial", although 10 was shown.
        QTest::newRow("bold only") << "" << 0 << true << "Arial" << 9.75;
        QTest::newRow("new size") << "" << 14 << false << "Arial" << 14.0;
        QTest::newRow("new family") << "Liberation Mono" << 0 << false << "Liberation Mono" << 9.75;
    }
    void choiceKeepsWhatWasLeftAsShown()
    {
        QFETCH(QString, family);
        QFETCH(int, size);
        QFETCH(bool, bold);
        QFETCH(QString, name);
        QFETCH(double, points);
        CommonDialog dialog = labelFont();
        // The choice starts as a copy of this font, so whatever a row leaves alone is equal in
        // both.
        const QFont shown = fontToShow(dialog);
        QFont chosen = shown;
        if (!family.isEmpty())
            chosen.setFamily(family);
        if (size)
            chosen.setPointSize(size);
        chosen.setBold(bold);
        chosen.setUnderline(false); // the dialog offers no underline: it must not come back
        takeFontChoice(dialog, shown, chosen);
        QCOMPARE(dialog.FontName, name);
        QCOMPARE(dialog.FontSize, points);
        QCOMPARE(dialog.FontBold, bold);
        QVERIFY(dialog.FontUnderline);
    }
};

QTEST_MAIN(TestFontDialogFit)
#include "test_font_dialog_fit.moc"
