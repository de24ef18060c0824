// The command line: help, version and a wrong option answer without a display; a second town
// named is reported; the first town keeps the bytes of its name, whatever they are. --export
// converts a town to every format with no display, no settings and no journal, and refuses
// what it cannot do with status 1 and a message.
#include "app/command_line.h"
#include "town/drawing_style.h"
#include "town/files/town_reader.h"
#include "town/files/town_writer.h"
#include "support/core/item_pictures.h"
#include "support/core/picture_files.h"
#include "town/items/item_edit.h"
#include "town/items/town_items.h"
#include "town/layers/layer_operations.h"
#include "town/town_document.h"
#include "town/town_file/ora_file.h"
#include "town/town_painter.h"

#include <QCommandLineParser>
#include <QDir>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace burgolan;
using namespace burgolan::testing;

namespace {

// The program started with no display of any kind to reach.
QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

struct Finished {
    int exitCode = -1;
    QString errors; // what it printed on standard error
};

// Runs the program with no display, its settings and data folders in `scratch`; they must stay
// empty.
Finished runProgram(const QTemporaryDir& scratch, const QStringList& arguments)
{
    QProcessEnvironment environment = withoutDisplay();
    const QString config = scratch.filePath(QStringLiteral("config"));
    const QString data = scratch.filePath(QStringLiteral("data"));
    QDir().mkpath(config);
    QDir().mkpath(data);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(scratch.path());
    program.start(QStringLiteral(BURGOLAN_PROGRAM), arguments);
    Finished finished;
    if (!program.waitForFinished(120000) || program.exitStatus() != QProcess::NormalExit)
        return finished;
    finished.exitCode = program.exitCode();
    finished.errors = QString::fromLocal8Bit(program.readAllStandardError());
    for (const QString& folder : {config, data}) {
        if (!QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            finished.errors += QStringLiteral("\n%1 was written to").arg(folder);
    }
    return finished;
}

// Qt's own warning when the session has no runtime folder says nothing about the export.
QString withoutQtNotes(const QString& errors)
{
    QStringList lines = errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeIf([](const QString& line) { return line.startsWith(QLatin1String("QStandardPaths:")); });
    return lines.join(QLatin1Char('\n'));
}

// A small town in both kinds of file the export reads: a picture (town.png) and a town file
// with a building, a stroke and a label over its base (town.ora). The town file's pixels differ
// from the picture's.
struct SmallTowns {
    QImage picture;
    QImage townFile;
    std::size_t items = 0;
};

SmallTowns writeSmallTowns(const QTemporaryDir& folder)
{
    SmallTowns towns;
    towns.picture = townPicture(160, 120, 3);
    TownDocument document;
    document.replaceTown(towns.picture);
    stampPicture(document, QPoint(20, 30), keyedBuilding(30, 24, qRgb(200, 0, 0)));
    paintDab(document, QPointF(90.5, 60.5), 7, Qt::blue, QColor(255, 200, 0));
    printLabel(document, QPointF(40, 80), QStringLiteral("Mill Street"), TextStyle{}, QColor(20, 20, 20));
    towns.townFile = document.image();
    towns.items = document.items().count();
    QString error;
    if (!saveTownFile(folder.filePath(QStringLiteral("town.png")), towns.picture, &error)
        || !writeOraFile(folder.filePath(QStringLiteral("town.ora")), document.image(), document.items(), error))
        qWarning("%s", qPrintable(error));
    return towns;
}

// The pages of a PDF and the size of the first ("595 x 842 pts (A4)"), by poppler's pdfinfo.
QString pdfInfo(const QString& pdf, const QString& field)
{
    QProcess info;
    info.start(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")), {pdf});
    if (!info.waitForFinished(60000))
        return {};
    for (const QString& line : QString::fromLocal8Bit(info.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(field + QLatin1Char(':')))
            return line.mid(field.size() + 1).trimmed();
    }
    return {};
}

// The first picture inside a PDF, as it is stored there.
QImage firstPdfPicture(const QString& pdf, const QString& folder)
{
    QProcess images;
    const QString root = QDir(folder).filePath(QStringLiteral("inside"));
    images.start(QStandardPaths::findExecutable(QStringLiteral("pdfimages")),
                 {QStringLiteral("-png"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                  QStringLiteral("1"), pdf, root});
    if (!images.waitForFinished(60000) || images.exitCode() != 0)
        return {};
    return QImage(root + QStringLiteral("-000.png"));
}

bool hasPoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()
           && !QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty();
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



    // Each format the program writes, from a picture and from a town file, opens again as the
    // town: lossless ones pixel for pixel, a town file kept with its items.
    void exportConverts_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("largestDifference"); // of a colour channel: 0 for lossless formats
        QTest::addColumn<bool>("keepsItems");
        QTest::newRow("picture to BMP") << "town.png" << "out.bmp" << QStringList{} << 0 << false;
        QTest::newRow("picture to PNG") << "town.png" << "out.png" << QStringList{} << 0 << false;
        QTest::newRow("picture to JPEG") << "town.png" << "out.jpg" << QStringList{} << 64 << false;
        QTest::newRow("picture to WebP") << "town.png" << "out.webp" << QStringList{} << 0 << false;
        QTest::newRow("picture to town file") << "town.png" << "out.ora" << QStringList{} << 0 << false;
        QTest::newRow("town file to PNG") << "town.ora" << "out.png" << QStringList{} << 0 << false;
        QTest::newRow("town file to BMP, upper-case name") << "town.ora" << "OUT.BMP" << QStringList{} << 0 << false;
        QTest::newRow("town file to town file") << "town.ora" << "out.ora" << QStringList{} << 0 << true;
        QTest::newRow("format named, not by the extension")
            << "town.png" << "out.town" << QStringList{"--export-format", "PNG"} << 0 << false;
    }
    void exportConverts()
    {
        QFETCH(QString, input);
        QFETCH(QString, output);
        QFETCH(QStringList, options);
        QFETCH(int, largestDifference);
        QFETCH(bool, keepsItems);
        if (output.endsWith(QLatin1String(".webp")) && !QImageWriter::supportedImageFormats().contains("webp"))
            QSKIP("Qt's WebP plugin is not installed");
        QTemporaryDir scratch;
        const SmallTowns towns = writeSmallTowns(scratch);
        const Finished finished = runProgram(scratch, QStringList{"--export", output, input} + options);
        QVERIFY2(withoutQtNotes(finished.errors).isEmpty(), qPrintable(finished.errors));
        QCOMPARE(finished.exitCode, 0);

        const TownReadResult read = readTownFile(scratch.filePath(output));
        QVERIFY2(read.ok(), qPrintable(read.error));
        const QImage& expected = input.endsWith(QLatin1String(".ora")) ? towns.townFile : towns.picture;
        QCOMPARE(read.image->size(), expected.size());
        QVERIFY2(largestChannelDifference(*read.image, expected) <= largestDifference,
                 qPrintable(QString::number(largestChannelDifference(*read.image, expected))));
        QCOMPARE(read.items && read.items->count() > 0, keepsItems);
        if (keepsItems)
            QCOMPARE(read.items->count(), towns.items);
        // Nothing else is left in the folder: the write went to a temporary file first.
        QCOMPARE(QDir(scratch.path()).entryList(QDir::Files).size(), 3);
    }

    // The export lays a picture's transparency over the colour the window opens it over: the
    // drawing style's BackColor as the program starts.
    void exportLaysTransparencyOverTheBackground()
    {
        QTemporaryDir scratch;
        QImage picture(24, 16, QImage::Format_ARGB32);
        picture.fill(qRgba(0, 200, 0, 0));
        picture.setPixel(5, 5, qRgb(9, 8, 7));
        QVERIFY(picture.save(scratch.filePath("clear.png")));
        const Finished finished = runProgram(scratch, QStringList{"--export", "out.bmp", "clear.png"});
        QCOMPARE(finished.exitCode, 0);
        const TownReadResult read = readTownFile(scratch.filePath("out.bmp"));
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(read.image->pixel(0, 0), DrawingStyle().BackColor.rgb());
        QCOMPARE(read.image->pixel(5, 5), qRgb(9, 8, 7));
    }

    // A PDF lies on a page of its own (A4 unless named) as the print options say; at natural
    // size its one page holds the town's own pixels.
    void exportWritesPdf_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("pages");
        QTest::addColumn<QString>("pageSize");
        QTest::newRow("natural size on A4") << QStringList{} << "1" << "595 x 842 pts (A4)";
        QTest::newRow("A3 on its long side")
            << QStringList{"--page-size", "a3", "--landscape", "--print-layout", "fit"} << "1" << "1191 x 842 pts (A3)";
        QTest::newRow("poster at 20 pixels an inch")
            << QStringList{"--print-layout", "poster", "--pixels-per-inch", "20"} << "2" << "595 x 842 pts (A4)";
        QTest::newRow("grid cell of 10 pixels an inch")
            << QStringList{"--pixels-per-cell", "10", "--print-layout", "poster"} << "6" << "595 x 842 pts (A4)";
    }
    void exportWritesPdf()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, pages);
        QFETCH(QString, pageSize);
        if (!hasPoppler())
            QSKIP("pdfinfo and pdfimages (poppler-utils) are not installed");
        QTemporaryDir scratch;
        const SmallTowns towns = writeSmallTowns(scratch);
        const Finished finished = runProgram(scratch, QStringList{"--export", "out.pdf", "town.ora"} + options);
        QVERIFY2(withoutQtNotes(finished.errors).isEmpty(), qPrintable(finished.errors));
        QCOMPARE(finished.exitCode, 0);
        const QString pdf = scratch.filePath(QStringLiteral("out.pdf"));
        QCOMPARE(pdfInfo(pdf, QStringLiteral("Pages")), pages);
        QCOMPARE(pdfInfo(pdf, QStringLiteral("Page size")), pageSize);
        if (options.isEmpty()) {
            const QImage inside = firstPdfPicture(pdf, scratch.path());
            QCOMPARE(inside.size(), towns.townFile.size());
            QVERIFY(sameColours(inside.convertToFormat(QImage::Format_RGB32), towns.townFile));
        }
    }

    // A PDF leaves the game master's layer out unless asked (the first page's picture is the
    // town's own pixels only with it), and a poster's blank sheets unless kept: the game master's
    // stroke alone lies on the poster's second sheet, the others are white.
    void exportPdfFollowsTheLayers_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("pages");
        QTest::addColumn<bool>("secretShown");
        const QStringList poster{"--print-layout", "poster", "--pixels-per-inch", "50"};
        QTest::newRow("natural") << QStringList{} << "1" << false;
        QTest::newRow("natural with the game master's") << QStringList{"--print-gm-layers"} << "1" << true;
        QTest::newRow("natural with the grid") << QStringList{"--print-grid"} << "1" << false;
        QTest::newRow("poster") << poster << "1" << false;
        QTest::newRow("poster with the game master's") << poster + QStringList{"--print-gm-layers"} << "2" << true;
        QTest::newRow("poster keeping blank sheets") << poster + QStringList{"--keep-blank-sheets"} << "6" << false;
    }
    void exportPdfFollowsTheLayers()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, pages);
        QFETCH(bool, secretShown);
        if (!hasPoppler())
            QSKIP("pdfinfo and pdfimages (poppler-utils) are not installed");
        QTemporaryDir scratch;
        TownDocument document;
        QImage base(700, 700, QImage::Format_RGB32);
        base.fill(Qt::white);
        document.replaceTown(base, {}, qRgb(255, 255, 255));
        paintDab(document, QPointF(40.5, 40.5), 9, Qt::blue, Qt::blue);
        const LayerId secret = addLayerAboveCurrent(document);
        paintDab(document, QPointF(400.5, 60.5), 9, Qt::green, Qt::green);
        LayerLook look = document.items().findLayer(secret)->look;
        look.gameMasterOnly = true;
        QVERIFY(document.apply(ChangeLayer{secret, look}));
        QString error;
        QVERIFY2(writeOraFile(scratch.filePath(QStringLiteral("town.ora")), document.image(), document.items(), error),
                 qPrintable(error));

        const Finished finished = runProgram(scratch, QStringList{"--export", "out.pdf", "town.ora"} + options);
        QVERIFY2(withoutQtNotes(finished.errors).isEmpty(), qPrintable(finished.errors));
        QCOMPARE(finished.exitCode, 0);
        const QString pdf = scratch.filePath(QStringLiteral("out.pdf"));
        QCOMPARE(pdfInfo(pdf, QStringLiteral("Pages")), pages);
        if (!options.contains(QStringLiteral("poster"))) {
            const QImage inside = firstPdfPicture(pdf, scratch.path()).convertToFormat(QImage::Format_RGB32);
            QCOMPARE(inside.size(), base.size());
            QCOMPARE(inside.pixel(400, 60) == document.image().pixel(400, 60), secretShown);
            QCOMPARE(inside.pixel(40, 40), document.image().pixel(40, 40));
            // A grid line down x = 96 (cells of 32) only when asked for.
            QCOMPARE(inside.pixel(96, 20) != qRgb(255, 255, 255), options.contains(QStringLiteral("--print-grid")));
            QCOMPARE(inside.pixel(100, 20), qRgb(255, 255, 255));
        }
    }

    // A tabletop map is read back as JSON: the town at 1:1 filled out to whole cells of the
    // cell asked for, its picture the town's pixels, its building a wall.
    void exportWritesTabletopMap_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("cell");
        QTest::newRow("by the extension, the first cell") << "out.dd2vtt" << QStringList{} << 32;
        QTest::newRow("format named, 40 a cell")
            << "out.map" << QStringList{"--export-format", "dd2vtt", "--pixels-per-cell", "40"} << 40;
    }
    void exportWritesTabletopMap()
    {
        QFETCH(QString, output);
        QFETCH(QStringList, options);
        QFETCH(int, cell);
        QTemporaryDir scratch;
        const SmallTowns towns = writeSmallTowns(scratch);
        const Finished finished = runProgram(scratch, QStringList{"--export", output, "town.ora"} + options);
        QVERIFY2(withoutQtNotes(finished.errors).isEmpty(), qPrintable(finished.errors));
        QCOMPARE(finished.exitCode, 0);
        QFile file(scratch.filePath(output));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonParseError parse;
        const QJsonObject map = QJsonDocument::fromJson(file.readAll(), &parse).object();
        QCOMPARE(parse.error, QJsonParseError::NoError);
        const QJsonObject resolution = map.value("resolution").toObject();
        QCOMPARE(resolution.value("pixels_per_grid").toInt(), cell);
        const QSize cells((160 + cell - 1) / cell, (120 + cell - 1) / cell);
        QCOMPARE(resolution.value("map_size").toObject().value("x").toInt(), cells.width());
        QCOMPARE(resolution.value("map_size").toObject().value("y").toInt(), cells.height());
        const QImage picture = QImage::fromData(QByteArray::fromBase64(map.value("image").toString().toLatin1()), "PNG");
        QCOMPARE(picture.size(), cells * cell);
        QCOMPARE(picture.copy(0, 0, 160, 120).convertToFormat(QImage::Format_RGB32), towns.townFile);
        // The town file's building blocks sight: one outline about it, of three points or more.
        const QJsonArray walls = map.value("line_of_sight").toArray();
        QVERIFY(!walls.isEmpty());
        QVERIFY(walls.first().toArray().size() >= 4);
    }

    // What cannot be exported ends with status 1, a message and no file written.
    void exportRefuses_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message"); // part of what it says on stderr
        QTest::newRow("cut-off picture") << QStringList{"--export", "out.png", "cut.png"}
                                         << "cut.png could not be opened: The file ends before the picture does.";
        QTest::newRow("missing town") << QStringList{"--export", "out.png", "gone.png"}
                                      << "gone.png could not be opened: there is no such file.";
        QTest::newRow("unknown extension") << QStringList{"--export", "out.xyz", "town.png"}
                                           << "Files named .xyz cannot be written";
        QTest::newRow("no extension") << QStringList{"--export", "out", "town.png"} << "out has no extension";
        QTest::newRow("unknown format") << QStringList{"--export", "out.png", "town.png", "--export-format", "tiff"}
                                        << "--export-format 'tiff' is not a format written here";
        QTest::newRow("no such folder") << QStringList{"--export", "none/out.png", "town.png"}
                                        << "none/out.png could not be written: No such file or directory";
        QTest::newRow("print option for a picture")
            << QStringList{"--export", "out.png", "town.png", "--print-layout", "fit"}
            << "--print-layout applies only to a PDF export.";
        QTest::newRow("unknown layout") << QStringList{"--export", "out.pdf", "town.png", "--print-layout", "tiled"}
                                        << "--print-layout is natural, fit, scale or poster";
        QTest::newRow("scale out of range") << QStringList{"--export", "out.pdf", "town.png", "--pixels-per-inch", "0"}
                                            << "--pixels-per-inch takes a number from 1 to 2400";
        QTest::newRow("unknown paper") << QStringList{"--export", "out.pdf", "town.png", "--page-size", "Z9"}
                                       << "--page-size 'Z9' is not a paper size";
        QTest::newRow("layers option for a picture")
            << QStringList{"--export", "out.png", "town.png", "--print-gm-layers"}
            << "--print-gm-layers applies only to a PDF export.";
        QTest::newRow("tabletop cell too small") << QStringList{"--export", "out.dd2vtt", "town.png", "--pixels-per-cell", "2"}
                                                 << "--pixels-per-cell takes a number from 4 to 1024";
        QTest::newRow("tabletop map with a page") << QStringList{"--export", "out.dd2vtt", "town.png", "--landscape"}
                                                  << "--landscape applies only to a PDF export.";
        QTest::newRow("two towns") << QStringList{"--export", "out.png", "town.png", "town.ora"}
                                   << "--export converts one town";
    }
    void exportRefuses()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QTemporaryDir scratch;
        writeSmallTowns(scratch);
        const QByteArray whole = fileBytes(scratch.filePath(QStringLiteral("town.png")));
        QVERIFY(writeBytes(scratch.filePath(QStringLiteral("cut.png")), whole.left(whole.size() / 2)));
        const QStringList before = QDir(scratch.path()).entryList(QDir::Files);
        const Finished finished = runProgram(scratch, arguments);
        QCOMPARE(finished.exitCode, 1);
        QVERIFY2(finished.errors.contains(QStringLiteral("burgolan: ") + message), qPrintable(finished.errors));
        QVERIFY2(!finished.errors.contains(QLatin1String("was written to")), qPrintable(finished.errors));
        QCOMPARE(QDir(scratch.path()).entryList(QDir::Files), before);
    }
};

QTEST_MAIN(TestCommandLine)
#include "test_command_line.moc"
