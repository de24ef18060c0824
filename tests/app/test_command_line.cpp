// The command line: help, version and a wrong option answer without a display; a second town
// named is reported; the first town keeps the bytes of its name, whatever they are.
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

using namespace burgolan;

namespace {

// The program started with no display of any kind to reach.
QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void answersWithoutADisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output"); // part of what it prints, on stdout or stderr
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "[TOWN]";
        QTest::newRow("-h") << QStringList{"-h"} << 0 << "[TOWN]";
        QTest::newRow("--version") << QStringList{"--version"} << 0 << "burgolan " BURGOLAN_VERSION;
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 1 << "Unknown option 'frobnicate'";
        QTest::newRow("unknown option after a town") << QStringList{"town.bmp", "-frobnicate"} << 1
                                                     << "Unknown option 'frobnicate'";
        QTest::newRow("help among Qt's own options") << QStringList{"-style", "fusion", "--help"} << 0 << "[TOWN]";
    }
    void answersWithoutADisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QTemporaryDir folder; // where a crash would leave its core
        QProcess program;
        program.setProcessEnvironment(withoutDisplay());
        program.setWorkingDirectory(folder.path());
        program.start(QStringLiteral(BURGOLAN_PROGRAM), arguments);
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        const QString printed = QString::fromLocal8Bit(program.readAllStandardOutput() + program.readAllStandardError());
        QCOMPARE(program.exitCode(), exitCode);
        QVERIFY2(printed.contains(output), qPrintable(printed));
    }

    // Towns named after the first are said on stderr before any window appears.
    void furtherTownsAreReportedOnStderr()
    {
        QTemporaryDir folder;
        QProcess program;
        QProcessEnvironment environment = withoutDisplay();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(folder.path());
        program.setReadChannel(QProcess::StandardError);
        program.start(QStringLiteral(BURGOLAN_PROGRAM), {"first.bmp", "second.bmp", "third.png"});
        QByteArray printed;
        // The editor then runs until it is stopped: read up to the line, then stop it.
        while (!printed.contains('\n') && program.waitForReadyRead(60000))
            printed += program.readAllStandardError();
        program.kill();
        program.waitForFinished(60000);
        QCOMPARE(QString::fromLocal8Bit(printed.left(printed.indexOf('\n'))),
                 QStringLiteral("burgolan: ") + notOpenedText({"second.bmp", "third.png"}));
    }

    void firstTownKeepsTheBytesOfItsName_data()
    {
        QTest::addColumn<QList<QByteArray>>("arguments");
        QTest::addColumn<QByteArray>("town");
        QTest::addColumn<QStringList>("notOpened");
        QTest::newRow("none") << QList<QByteArray>{} << QByteArray() << QStringList();
        QTest::newRow("plain") << QList<QByteArray>{"town.bmp"} << QByteArray("town.bmp") << QStringList();
        QTest::newRow("UTF-8") << QList<QByteArray>{"st\xc3\xa4" "dt.bmp"} << QByteArray("st\xc3\xa4" "dt.bmp")
                               << QStringList();
        QTest::newRow("not UTF-8") << QList<QByteArray>{"caf\xe9.bmp"} << QByteArray("caf\xe9.bmp") << QStringList();
        QTest::newRow("after Qt's option and its value")
            << QList<QByteArray>{"-platform", "offscreen", "-reverse", "town.bmp"} << QByteArray("town.bmp")
            << QStringList();
        QTest::newRow("two towns") << QList<QByteArray>{"a.bmp", "b\xff.png"} << QByteArray("a.bmp")
                                   << QStringList{QString::fromUtf8("b\xff.png")};
    }
    void firstTownKeepsTheBytesOfItsName()
    {
        QFETCH(QList<QByteArray>, arguments);
        QFETCH(QByteArray, town);
        QFETCH(QStringList, notOpened);
        QStringList decoded{QStringLiteral("burgolan")};
        for (const QByteArray& argument : arguments)
            decoded << QString::fromLocal8Bit(argument);
        QCommandLineParser options;
        describeCommandLine(options);
        QVERIFY2(options.parse(decoded), qPrintable(options.errorText()));
        const CommandLineTowns towns = commandLineTowns(options.positionalArguments(), arguments);
        QCOMPARE(towns.town, town);
        QCOMPARE(towns.notOpened, notOpened);
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
