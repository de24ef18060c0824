#include "core/building_list.h"

#include <QtTest>

using namespace burgolan;

class TestBuildingList : public QObject {
    Q_OBJECT
private slots:
    void parsesFixedColumns_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fileName");
        const QString pad(24, QLatin1Char(' '));
        QTest::newRow("plain") << QStringLiteral("Cottage") + pad + QStringLiteral("   cottage.bmp")
                               << QStringLiteral("Cottage") + pad + QStringLiteral("   ") << QStringLiteral("cottage.bmp");
        QTest::newRow("name cut to 34")
            << QStringLiteral("A very long building name that goes on and on.bmp")
            << QStringLiteral("A very long building name that goe") << QStringLiteral("s on and on.bmp");
        QTest::newRow("file name trimmed") << QString(34, QLatin1Char('x')) + QStringLiteral("   tower.bmp   ")
                                           << QString(34, QLatin1Char('x')) << QStringLiteral("tower.bmp");
        QTest::newRow("short line has no file") << QStringLiteral("Well") << QStringLiteral("Well") << QString();
        QTest::newRow("blank line") << QString() << QString() << QString();
        QTest::newRow("tabs are not trimmed") << QString(34, QLatin1Char('n')) + QStringLiteral("\tmill.bmp")
                                              << QString(34, QLatin1Char('n')) << QStringLiteral("\tmill.bmp");
    }
    void parsesFixedColumns()
    {
        QFETCH(QString, line);
        QFETCH(QString, name);
        QFETCH(QString, fileName);
        const BuildingLine parsed = parseBuildingLine(line);
        QCOMPARE(parsed.name, name);
        QCOMPARE(parsed.fileName, fileName);
    }
    void lineEndsAreRemoved_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::newRow("crlf") << QByteArray("Keep\r\n");
        QTest::newRow("lf") << QByteArray("Keep\n");
        QTest::newRow("last line without end") << QByteArray("Keep");
    }
    void lineEndsAreRemoved()
    {
        QFETCH(QByteArray, raw);
        QCOMPARE(decodeListLine(raw), QStringLiteral("Keep"));
    }
    void eightBitListsAreReadAsLatin1_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("text");
        QTest::newRow("utf-8") << QByteArray("Caf\xc3\xa9 caf\xc3\xa9.bmp\r\n") << QStringLiteral("Caf\u00e9 caf\u00e9.bmp");
        QTest::newRow("latin-1") << QByteArray("Caf\xe9 caf\xe9.bmp\r\n") << QStringLiteral("Caf\u00e9 caf\u00e9.bmp");
        QTest::newRow("ascii") << QByteArray("Mill mill.bmp") << QStringLiteral("Mill mill.bmp");
    }
    void eightBitListsAreReadAsLatin1()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, text);
        QCOMPARE(decodeListLine(raw), text);
    }
    void pathKeepsTheFolderAsGiven()
    {
        QCOMPARE(bitmapPath(QStringLiteral("/town/townfile/Color/"), QStringLiteral("a.bmp")),
                 QStringLiteral("/town/townfile/Color//a.bmp"));
        QCOMPARE(bitmapPath(QStringLiteral("/lists"), QString()), QStringLiteral("/lists/"));
    }
};

QTEST_GUILESS_MAIN(TestBuildingList)
#include "test_building_list.moc"
