// The common dialog's filter list as Qt's file dialog takes it: one "description (patterns)" per
// pair, patterns separated by spaces, never listed twice.
#include "platform/common_dialog.h"

#include <QtTest>

using namespace burgolan;

// Each row gives a filter string, with parts split at "|" and patterns at ";", and the text
// expected from qtNameFilters.
class TestCommonDialog : public QObject {
    Q_OBJECT

private slots:
    void qtNameFiltersTakeEachPairOnce_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("expected");
        QTest::newRow("description without patterns") << "All pictures|*.bmp;*.png"
                                                       << "All pictures (*.bmp *.png)";
        // Two pairs are joined by ";;". The patterns in each description are taken out before the
        // real ones are added, or they would appear twice.
        QTest::newRow("patterns already in the description")
            << "Bitmap files (*.bmp)|*.bmp|JPEG pictures (*.jpg;*.jpeg)|*.jpg;*.jpeg"
            << "Bitmap files (*.bmp);;JPEG pictures (*.jpg *.jpeg)";
        QTest::newRow("no space before them") << "Building Lists(*.txt)|*.txt" << "Building Lists (*.txt)";
        // What follows the "|" decides, so *.bmp gives way to *.dib.
        QTest::newRow("description patterns that differ: the real ones win") << "Pictures (*.bmp)|*.dib"
                                                                             << "Pictures (*.dib)";
        // Three parts make one pair and a leftover, "Odd", which has nothing to filter by.
        QTest::newRow("a last description without patterns is dropped") << "Text|*.txt|Odd" << "Text (*.txt)";
    }
    void qtNameFiltersTakeEachPairOnce()
    {
        QFETCH(QString, filter);
        QFETCH(QString, expected);
        QCOMPARE(qtNameFilters(filter), expected);
    }
};

QTEST_MAIN(TestCommonDialog)
#include "test_common_dialog.moc"
