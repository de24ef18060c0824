// The palette model on its own, with no window and no panel: a load reads the entries and their
// pictures, stops at the first problem and reports it as a value, and shows nothing itself.
#include "palette/building_palette.h"
#include "support/list_fixture.h"
#include "support/scripted_platform.h"

#include <QSignalSpy>
#include <QtTest>

using namespace burgolan;
using namespace burgolan::test;

class TestPaletteModel : public QObject {
    Q_OBJECT
private slots:
    void loadReadsUntilTheFirstProblem_data()
    {
        QTest::addColumn<QStringList>("files");   // the list's bitmaps, in order; "-" for none
        QTest::addColumn<qint64>("budget");       // bytes; 0 for the default
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QString>("problem");     // the start of the warning's text; empty for none
        const qint64 onePicture = 20 * 10 * 4;
        QTest::newRow("whole list") << QStringList{"a.bmp", "b.bmp", "a.bmp"} << qint64(0) << 3 << 3 << true
                                    << QString();
        QTest::newRow("missing picture") << QStringList{"a.bmp", "gone.bmp", "b.bmp"} << qint64(0) << 2 << 1
                                         << false << QStringLiteral("There is a problem with the file '");
        // A second entry of the same file costs nothing more.
        QTest::newRow("shared picture within budget") << QStringList{"a.bmp", "a.bmp"} << onePicture << 2 << 2
                                                      << true << QString();
        QTest::newRow("over budget") << QStringList{"a.bmp", "b.bmp"} << onePicture << 2 << 1 << false
                                     << QStringLiteral("The pictures of the building list '");
        QTest::newRow("no list file") << QStringList{"-"} << qint64(0) << 0 << 0 << false
                                      << QStringLiteral("There is a problem with the required file '");
    }
    void loadReadsUntilTheFirstProblem()
    {
        QFETCH(QStringList, files);
        QFETCH(qint64, budget);
        QFETCH(int, written);
        QFETCH(int, pictures);
        QFETCH(bool, complete);
        QFETCH(QString, problem);
        ScopedScriptedPlatform scripted;
        ListFixture fixture;
        fixture.writeBitmap(QStringLiteral("a.bmp"), {20, 10}, Qt::red);
        fixture.writeBitmap(QStringLiteral("b.bmp"), {20, 10}, Qt::green);
        QStringList lines;
        for (const QString& file : files)
            lines << listLine(file.toUpper(), file);
        if (files != QStringList{"-"})
            fixture.writeList(QStringLiteral("list.txt"), lines);

        BuildingPalette palette;
        if (budget > 0)
            palette.picture_budget = budget;
        palette.list_folder = fixture.folder();
        QSignalSpy read(&palette, &BuildingPalette::listRead);
        QSignalSpy loaded(&palette, &BuildingPalette::listLoaded);
        const ListLoad load = palette.load(fixture.path(QStringLiteral("list.txt")));

        QCOMPARE(load.entriesWritten, written);
        QCOMPARE(load.picturesRead, pictures);
        QCOMPARE(load.complete, complete);
        QCOMPARE(load.firstIsCurrent, complete);
        QVERIFY2(problem.isEmpty() ? load.problem.isNull() : load.problem.text.startsWith(problem),
                 qPrintable(load.problem.text));
        QCOMPARE(palette.entryCount(), written);
        for (int i = 0; i < written; ++i) {
            const PaletteEntry& entry = palette.entry(i);
            QCOMPARE(entry.name.trimmed(), files[i].toUpper());
            QCOMPARE(entry.path, fixture.folder() + QLatin1Char('/') + files[i]);
            QCOMPARE(entry.picture.isNull(), i >= pictures);
            if (!entry.picture.isNull()) {
                QCOMPARE(entry.picture.size(), QSize(20, 10));
                QCOMPARE(entry.picture.pixel(5, 5), QColor(files[i] == "a.bmp" ? Qt::red : Qt::green).rgb());
            }
        }
        // Only a whole list names its last entry and makes its first the current building.
        QCOMPARE(palette.last_building_index, complete ? written - 1 : -1);
        QCOMPARE(read.count(), 1);
        QCOMPARE(loaded.count(), complete ? 1 : 0);
        // The model reports; the commands show.
        QVERIFY(scripted->messages.empty());
    }

    // Another list that stops early writes over the entries it reached and leaves the rest, and
    // the scatter set waits for a list that loads.
    void aLoadThatStopsKeepsWhatItDidNotReach()
    {
        ScopedScriptedPlatform scripted;
        ListFixture fixture;
        fixture.writeBitmap(QStringLiteral("a.bmp"), {20, 10}, Qt::red);
        fixture.writeBitmap(QStringLiteral("b.bmp"), {30, 10}, Qt::green);
        fixture.writeList(QStringLiteral("three.txt"), {listLine(QStringLiteral("A"), QStringLiteral("a.bmp")),
                                                        listLine(QStringLiteral("B"), QStringLiteral("b.bmp")),
                                                        listLine(QStringLiteral("C"), QStringLiteral("b.bmp"))});
        fixture.writeList(QStringLiteral("broken.txt"), {listLine(QStringLiteral("Z"), QStringLiteral("gone.bmp"))});
        BuildingPalette palette;
        palette.list_folder = fixture.folder();
        QVERIFY(palette.load(fixture.path(QStringLiteral("three.txt"))).problem.isNull());
        palette.toggleScatterMark(2);

        const ListLoad load = palette.load(fixture.path(QStringLiteral("broken.txt")));
        QCOMPARE(load.problem.title, QStringLiteral("Image Warning"));
        QCOMPARE(palette.entryCount(), 3);
        QCOMPARE(palette.entry(0).name.trimmed(), QStringLiteral("Z"));
        QCOMPARE(palette.entry(1).name.trimmed(), QStringLiteral("B"));
        QCOMPARE(palette.last_building_index, 2);
        QCOMPARE(palette.scatterSet(), (std::vector<int>{2}));

        palette.startNewList();
        QCOMPARE(palette.entryCount(), 1);
        QVERIFY(palette.load(fixture.path(QStringLiteral("three.txt"))).problem.isNull());
        QVERIFY(palette.scatterSet().empty());
    }
};

QTEST_MAIN(TestPaletteModel)
#include "test_palette_model.moc"
