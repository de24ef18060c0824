#include "app/main_window.h"
#include "app/splash_window.h"
#include "palette/building_palette.h"
#include "palette/default_list.h"
#include "palette/load_building_list.h"
#include "palette/palette_commands.h"
#include "palette/palette_panel.h"
#include "palette/selection.h"
#include "support/list_fixture.h"
#include "support/scripted_platform.h"
#include "support/town_state.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace burgolan;
using namespace burgolan::test;

class TestPaletteLoading : public QObject {
    Q_OBJECT

    // A main window reading `listFile` from the fixture's folder.
    static void loadFrom(MainWindow& window, ListFixture& fixture, const QString& listFile)
    {
        window.palette().list_folder = fixture.folder() + QLatin1Char('/');
        window.palette().list_file = fixture.path(listFile);
        load_building_list(window.palette());
    }

    // Entry 0: 10 x 10 red; entry 1: 40 x 30 green.
    static void loadTwoEntries(MainWindow& window, ListFixture& fixture)
    {
        fixture.writeBitmap(QStringLiteral("a.bmp"), {10, 10}, Qt::red);
        fixture.writeBitmap(QStringLiteral("b.bmp"), {40, 30}, Qt::green);
        fixture.writeList(QStringLiteral("list.txt"), {listLine(QStringLiteral("A"), QStringLiteral("a.bmp")),
                                                       listLine(QStringLiteral("B"), QStringLiteral("b.bmp"))});
        loadFrom(window, fixture, QStringLiteral("list.txt"));
    }

private slots:
    void threeEntriesStackAndFrameTheFirst()
    {
        ScopedScriptedPlatform scripted;
        ListFixture fixture;
        fixture.writeBitmap(QStringLiteral("a.bmp"), {40, 30}, Qt::red);
        fixture.writeBitmap(QStringLiteral("b.bmp"), {20, 50}, Qt::green);
        fixture.writeBitmap(QStringLiteral("c.bmp"), {250, 10}, Qt::blue);
        fixture.writeList(QStringLiteral("list.txt"),
                          {listLine(QStringLiteral("Alpha"), QStringLiteral("a.bmp")),
                           listLine(QStringLiteral("Beta"), QStringLiteral("  b.bmp ")),
                           listLine(QStringLiteral("Gamma"), QStringLiteral("c.bmp"))});
        MainWindow window;
        loadFrom(window, fixture, QStringLiteral("list.txt"));

        QVERIFY(scripted->messages.empty());
        PalettePanel& panel = *window.ListHolder();
        QVERIFY(!panel.isHidden());
        QCOMPARE(window.palette().last_building_index, 2);
        QCOMPARE(window.palette().current_building, 0);
        QCOMPARE(panel.DisplayName(0)->pos(), QPoint(5, 1));
        QCOMPARE(panel.DisplayList(0)->geometry(), QRect(5, 20, 40, 30));
        const int labelHeight = panel.DisplayName(1)->height();
        QCOMPARE(panel.DisplayName(1)->pos(), QPoint(5, 20 + 30 + 5));
        QCOMPARE(panel.DisplayList(1)->geometry(), QRect(5, 55 + labelHeight - 1, 20, 50));
        const QRect second = panel.DisplayList(1)->geometry();
        QCOMPARE(panel.DisplayName(2)->pos(), QPoint(5, second.bottom() + 1 + 5));
        QCOMPARE(panel.DisplayName(0)->text(), QStringLiteral("Alpha").leftJustified(34, QLatin1Char(' ')));
        QCOMPARE(panel.DisplayList(1)->Tag, fixture.folder() + QStringLiteral("//b.bmp"));
        // The red frame lies two pixels around entry 0's picture.
        QCOMPARE(panel.CurrentBuilding()->geometry(), QRect(3, 18, 44, 34));
        QCOMPARE(window.ImageListBuilding().ImageWidth, 40);
        QCOMPARE(window.ImageListBuilding().ImageHeight, 30);
        QCOMPARE(window.ImageListBuilding().picture().pixel(5, 5), QColor(Qt::red).rgb());
        // The magenta pixel shows the palette background.
        QCOMPARE(panel.DisplayList(0)->image().pixel(0, 0), qRgb(175, 167, 128));
        // Rows: picture + label + 5 each; the step divides by n - 1; the widest grows the panel.
        const int height = (30 + 50 + 10) + 3 * (labelHeight + 5);
        QCOMPARE(panel.height(), height);
        QCOMPARE(window.ListHolder()->list_row_step, qRound(height / 2.0));
        QCOMPARE(window.palette().widest_picture, 250);
        QCOMPARE(panel.width(), 255);
    }

    void missingListGivesFileWarningAndEmptyPalette()
    {
        ScopedScriptedPlatform scripted;
        ListFixture fixture;
        MainWindow window;
        loadFrom(window, fixture, QStringLiteral("absent.txt"));
        QCOMPARE(scripted->messages.size(), size_t(1));
        QCOMPARE(scripted->messages[0].title, QStringLiteral("File Warning"));
        QCOMPARE(scripted->messages[0].text, QStringLiteral("There is a problem with the required file '")
                                                 + fixture.path(QStringLiteral("absent.txt"))
                                                 + QStringLiteral("'. Please repair this file."));
        QCOMPARE(scripted->messages[0].details, QStringLiteral("The file does not exist."));
        QVERIFY(window.ImageListBuilding().isEmpty());
        QVERIFY(!window.ListHolder()->isHidden());
    }

    // The list read at start-up: the started-in folder's, or the lists installed beside the
    // program's prefix where that folder has none; a damaged list of the folder's own is still
    // the one read (and said to need repair).
    void startUpListFallsBackToTheInstalledOnes_data()
    {
        QTest::addColumn<bool>("listHere");
        QTest::addColumn<bool>("listInstalled");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("started in a folder with its list") << true << true << "here";
        QTest::newRow("started in an empty folder") << false << true << "installed";
        QTest::newRow("no list anywhere") << false << false << "here";
    }
    void startUpListFallsBackToTheInstalledOnes()
    {
        QFETCH(bool, listHere);
        QFETCH(bool, listInstalled);
        QFETCH(QString, chosen);
        QTemporaryDir scratch;
        const QString here = scratch.filePath(QStringLiteral("maps"));
        const QString prefix = scratch.filePath(QStringLiteral("prefix"));
        QVERIFY(QDir().mkpath(here) && QDir().mkpath(prefix + QStringLiteral("/bin")));
        const auto putList = [](const QString& root) {
            const QString folder = root + QStringLiteral("/townfile/Color");
            QFile list(folder + QStringLiteral("/ColorList.txt"));
            return QDir().mkpath(folder) && list.open(QIODevice::WriteOnly) && list.write("damaged\n") > 0;
        };
        if (listHere)
            QVERIFY(putList(here));
        if (listInstalled)
            QVERIFY(putList(prefix + QStringLiteral("/share/burgolan")));
        const ListPlace place = defaultListPlace(here, prefix + QStringLiteral("/bin"));
        const QString root = chosen == QLatin1String("here") ? here : prefix + QStringLiteral("/share/burgolan");
        QCOMPARE(place.folder, root + QStringLiteral("/townfile/Color/"));
        QCOMPARE(place.file, root + QStringLiteral("/townfile/Color/ColorList.txt"));
    }

    // The Image Warning keeps its words and adds why the picture could not be read.
    void unreadableBitmapWarningSaysWhy_data()
    {
        QTest::addColumn<QByteArray>("contents"); // "-": no file; "/": a folder
        QTest::newRow("missing") << QByteArray("-");
        QTest::newRow("a folder") << QByteArray("/");
        QTest::newRow("damaged") << QByteArray("BM this is no bitmap at all, only words");
        QTest::newRow("empty") << QByteArray();
    }
    void unreadableBitmapWarningSaysWhy()
    {
        QFETCH(QByteArray, contents);
        ScopedScriptedPlatform scripted;
        ListFixture fixture;
        const QString bitmap = fixture.path(QStringLiteral("bad.bmp"));
        if (contents == "/") {
            QVERIFY(QDir(fixture.folder()).mkdir(QStringLiteral("bad.bmp")));
        } else if (contents != "-") {
            QFile file(bitmap);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        fixture.writeBitmap(QStringLiteral("a.bmp"), {10, 10}, Qt::red);
        fixture.writeList(QStringLiteral("list.txt"), {listLine(QStringLiteral("A"), QStringLiteral("a.bmp")),
                                                       listLine(QStringLiteral("Bad"), QStringLiteral("bad.bmp"))});
        MainWindow window;
        loadFrom(window, fixture, QStringLiteral("list.txt"));

        QCOMPARE(scripted->messages.size(), size_t(1));
        QCOMPARE(scripted->messages[0].text, QStringLiteral("There is a problem with the file '") + fixture.folder()
                                                 + QStringLiteral("//bad.bmp'. Please repair this file."));
        QString expected;
        if (contents == "-") {
            expected = QStringLiteral("The file does not exist.");
        } else if (contents == "/") {
            expected = QStringLiteral("The file is not a regular file.");
        } else {
            QImageReader reader(bitmap);
            QVERIFY(reader.read().isNull());
            expected = reader.errorString();
        }
        QVERIFY(!expected.isEmpty());
        QCOMPARE(scripted->messages[0].details, expected);
    }

    void missingBitmapStopsAtItsLine()
    {
        ScopedScriptedPlatform scripted;
        ListFixture fixture;
        fixture.writeBitmap(QStringLiteral("a.bmp"), {10, 10}, Qt::red);
        fixture.writeBitmap(QStringLiteral("b.bmp"), {12, 14}, Qt::green);
        fixture.writeBitmap(QStringLiteral("d.bmp"), {10, 10}, Qt::blue);
        fixture.writeList(QStringLiteral("list.txt"),
                          {listLine(QStringLiteral("A"), QStringLiteral("a.bmp")),
                           listLine(QStringLiteral("B"), QStringLiteral("b.bmp")),
                           listLine(QStringLiteral("C"), QStringLiteral("missing.bmp")),
                           listLine(QStringLiteral("D"), QStringLiteral("d.bmp"))});
        MainWindow window;
        window.palette().last_building_index = 7; // from an earlier complete load
        window.palette().current_building = 5;
        loadFrom(window, fixture, QStringLiteral("list.txt"));

        QCOMPARE(scripted->messages.size(), size_t(1));
        QCOMPARE(scripted->messages[0].title, QStringLiteral("Image Warning"));
        QCOMPARE(scripted->messages[0].text, QStringLiteral("There is a problem with the file '") + fixture.folder()
                                                 + QStringLiteral("//missing.bmp'. Please repair this file."));
        PalettePanel& panel = *window.ListHolder();
        QCOMPARE(panel.entryCount(), 3); // no later line was read
        QVERIFY(!panel.DisplayList(1)->image().isNull());
        QCOMPARE(panel.DisplayName(2)->text().trimmed(), QStringLiteral("C"));
        QVERIFY(panel.DisplayList(2)->image().isNull());
        // Finishing did not run: the earlier values stay, the image list holds the last bitmap read.
        QCOMPARE(window.palette().last_building_index, 7);
        QCOMPARE(window.palette().current_building, 5);
        QCOMPARE(window.ImageListBuilding().ImageWidth, 12);
        QVERIFY(panel.CurrentBuilding()->isHidden());
        // Indices beyond the entries present are refused by the selection.
        QVERIFY(!selectBuilding(window.palette(), 5));
        QVERIFY(!selectBuilding(window.palette(), 2));
        QVERIFY(selectBuilding(window.palette(), 1));
    }

    void blankLastLineNamesTheFolder()
    {
        ScopedScriptedPlatform scripted;
        ListFixture fixture;
        fixture.writeBitmap(QStringLiteral("a.bmp"), {10, 10}, Qt::red);
        fixture.writeList(QStringLiteral("list.txt"), {listLine(QStringLiteral("A"), QStringLiteral("a.bmp")), QString()});
        MainWindow window;
        loadFrom(window, fixture, QStringLiteral("list.txt"));
        QCOMPARE(scripted->messages.size(), size_t(1));
        QCOMPARE(scripted->messages[0].text, QStringLiteral("There is a problem with the file '") + fixture.folder()
                                                 + QStringLiteral("//'. Please repair this file."));
    }

    void emptyListGivesEmptyPalette()
    {
        ScopedScriptedPlatform scripted;
        ListFixture fixture;
        fixture.writeList(QStringLiteral("list.txt"), {});
        MainWindow window;
        loadFrom(window, fixture, QStringLiteral("list.txt"));
        QVERIFY(scripted->messages.empty());
        QCOMPARE(window.palette().last_building_index, -1);
        QVERIFY(window.ImageListBuilding().isEmpty());
        QVERIFY(window.ListHolder()->DisplayList(0)->isHidden());
        QVERIFY(!selectBuilding(window.palette(), 0));
    }

    void selectionByNameEqualsByPicture()
    {
        ScopedScriptedPlatform scripted;
        ListFixture fixture;
        MainWindow window;
        loadTwoEntries(window, fixture);
        PalettePanel& panel = *window.ListHolder();
        setTownChanged(window.document(), false);

        QTest::mouseClick(panel.DisplayName(1), Qt::LeftButton);
        QCOMPARE(window.palette().current_building, 1);
        const QRect byName = panel.CurrentBuilding()->geometry();
        QCOMPARE(byName, panel.DisplayList(1)->geometry().adjusted(-2, -2, 2, 2));
        QCOMPARE(window.ImageListBuilding().ImageWidth, 40);
        QCOMPARE(window.Picture1().size(), QSize(40, 30));
        QCOMPARE(scripted->clipboard.size(), size_t(1));
        QCOMPARE(scripted->clipboard.back(), panel.DisplayList(1)->image());

        QTest::mouseClick(panel.DisplayList(0), Qt::LeftButton);
        QTest::mouseClick(panel.DisplayList(1), Qt::LeftButton);
        QCOMPARE(panel.CurrentBuilding()->geometry(), byName);
        QCOMPARE(scripted->clipboard.size(), size_t(3));
        QVERIFY(!window.document().isChanged());
    }

    // Every pick reads its file again, but while the file reads the same the pick shares the
    // pictures of the last one: every building stamped from one file holds one copy of them.
    void picksOfOneFileShareTheirPictures()
    {
        ScopedScriptedPlatform scripted;
        ListFixture fixture;
        MainWindow window;
        loadTwoEntries(window, fixture);
        BuildingPalette& palette = window.palette();
        QVERIFY(selectBuilding(palette, 1));
        const QImage keyed = palette.ImageListBuilding().keyed();
        const QImage bitmap = palette.currentSource().original;
        QVERIFY(selectBuilding(palette, 0));
        QVERIFY(selectBuilding(palette, 1));
        QCOMPARE(palette.ImageListBuilding().keyed().constBits(), keyed.constBits());
        QCOMPARE(palette.currentSource().original.constBits(), bitmap.constBits());
        QCOMPARE(palette.Picture1().constBits(), bitmap.constBits());

        // The file changed: the next pick shows what it holds now.
        fixture.writeBitmap(QStringLiteral("b.bmp"), {40, 30}, Qt::blue);
        QVERIFY(selectBuilding(palette, 1));
        QVERIFY(palette.ImageListBuilding().keyed().constBits() != keyed.constBits());
        QCOMPARE(palette.ImageListBuilding().keyed().pixel(5, 5), QColor(Qt::blue).rgb());
        QCOMPARE(palette.currentSource().original.pixel(5, 5), QColor(Qt::blue).rgb());
        QVERIFY(scripted->messages.empty());
    }

    void unreadableBitmapAtSelectionKeepsTheCurrentBuilding()
    {
        ScopedScriptedPlatform scripted;
        ListFixture fixture;
        MainWindow window;
        loadTwoEntries(window, fixture);
        QFile::remove(fixture.path(QStringLiteral("b.bmp")));
        QVERIFY(!selectBuilding(window.palette(), 1));
        QCOMPARE(window.palette().current_building, 0);
        QCOMPARE(window.ImageListBuilding().ImageWidth, 10);
        QCOMPARE(scripted->messages.back().title, QStringLiteral("Image Warning"));
        QVERIFY(scripted->messages.back().text.contains(QStringLiteral("//b.bmp")));
    }

    void openBuildingListReplacesOrCancels()
    {
        ScopedScriptedPlatform scripted;
        ListFixture fixture;
        fixture.writeBitmap(QStringLiteral("a.bmp"), {10, 10}, Qt::red);
        fixture.writeBitmap(QStringLiteral("b.bmp"), {300, 10}, Qt::green);
        fixture.writeList(QStringLiteral("long.txt"), {listLine(QStringLiteral("A"), QStringLiteral("a.bmp")),
                                                       listLine(QStringLiteral("B"), QStringLiteral("b.bmp")),
                                                       listLine(QStringLiteral("C"), QStringLiteral("a.bmp"))});
        fixture.writeList(QStringLiteral("short.txt"), {listLine(QStringLiteral("Only"), QStringLiteral("a.bmp"))});
        MainWindow window;
        loadFrom(window, fixture, QStringLiteral("long.txt"));
        const QString folder = window.palette().list_folder;

        scripted->chooseFile(QString()); // cancel
        window.menus().mList->trigger();
        QCOMPARE(window.palette().list_folder, folder);
        QCOMPARE(window.ListHolder()->entryCount(), 3);
        QVERIFY(window.splash()->isHidden());
        const CommonDialog& shown = scripted->dialogsShown.back();
        QCOMPARE(shown.DialogTitle, QStringLiteral("Load List of Pictures"));
        QCOMPARE(shown.Filter, QStringLiteral("Building Lists(*.txt)|*.txt"));
        QCOMPARE(shown.FileName, fixture.path(QStringLiteral("long.txt")));

        scripted->chooseFile(fixture.path(QStringLiteral("short.txt")));
        window.menus().mList->trigger();
        QCOMPARE(window.ListHolder()->entryCount(), 1);
        QCOMPARE(window.palette().last_building_index, 0);
        QCOMPARE(window.palette().list_folder, fixture.folder());
        QCOMPARE(window.palette().widest_picture, 300); // never shrinks
        QCOMPARE(window.ListHolder()->list_row_step, window.ListHolder()->height()); // one row
        QCOMPARE(window.Picture1().size(), QSize(10, 10));
        QVERIFY(window.splash()->isHidden());
        QVERIFY(scripted->messages.empty());
    }

    void firstBitmapMissingGivesImageThenMapFileWarning()
    {
        ScopedScriptedPlatform scripted;
        ListFixture fixture;
        fixture.writeList(QStringLiteral("bad.txt"), {listLine(QStringLiteral("A"), QStringLiteral("nothere.bmp"))});
        MainWindow window;
        scripted->chooseFile(fixture.path(QStringLiteral("bad.txt")));
        window.menus().mList->trigger();
        QCOMPARE(scripted->messages.size(), size_t(2));
        QCOMPARE(scripted->messages[0].title, QStringLiteral("Image Warning"));
        QCOMPARE(scripted->messages[1].title, QStringLiteral("Map File Warning"));
        QCOMPARE(scripted->messages[1].text, QStringLiteral("There is a problem with your list file. Pictures not loaded."));
        QCOMPARE(scripted->messages[0].details, QStringLiteral("The file does not exist."));
        QCOMPARE(scripted->messages[1].details, fixture.path(QStringLiteral("nothere.bmp")) + QStringLiteral(": The file does not exist."));
        QVERIFY(window.splash()->isHidden());
    }
};

QTEST_MAIN(TestPaletteLoading)
#include "test_palette_loading.moc"
