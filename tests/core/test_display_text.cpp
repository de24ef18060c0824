// Paths in messages: short ones as they are, long ones cut in the middle keeping the file name.
#include "core/display_text.h"

#include <QtTest>

using namespace burgolan;

class TestDisplayText : public QObject {
    Q_OBJECT
private slots:
    void longPathsAreCutInTheMiddle()
    {
        const QString shortPath = QStringLiteral("/towns/lists/") + QString(100, QLatin1Char('a')) + QStringLiteral(".bmp");
        QCOMPARE(elidedPath(shortPath), shortPath);
        const QString exact(kMaxShownPath, QLatin1Char('x'));
        QCOMPARE(elidedPath(exact), exact);

        const QString longPath = QStringLiteral("/towns/") + QString(1 << 20, QLatin1Char('d')) + QStringLiteral("/market.bmp");
        const QString shown = elidedPath(longPath);
        QCOMPARE(shown.size(), kMaxShownPath);
        QVERIFY(shown.startsWith(QStringLiteral("/towns/d")));
        QVERIFY(shown.endsWith(QStringLiteral("d/market.bmp")));
        QCOMPARE(shown.count(QChar(0x2026)), 1);
    }
};

QTEST_APPLESS_MAIN(TestDisplayText)
#include "test_display_text.moc"
