// Building lists and pictures made to hurt: each gives a clear message, and the town and what was
// loaded before stay; nothing crashes, stalls or reads a name as markup.
#include "app/main_window.h"
#include "canvas/town_canvas.h"
#include "palette/building_palette.h"
#include "palette/load_building_list.h"
#include "palette/palette_panel.h"
#include "support/core/address_space_cap.h"
#include "support/list_fixture.h"
#include "support/open_wait.h"
#include "support/scripted_platform.h"
#include "tools/building_rotation.h"

#include <QAction>
#include <QFile>
#include <QtTest>

#include <sys/stat.h>

using namespace burgolan;
using namespace burgolan::test;

namespace {

void writePng(const QString& path, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QVERIFY(picture.save(path, "PNG"));
}

} // namespace

class TestHostileLists : public QObject {
    Q_OBJECT

    // Loads `lines` (after a good first entry "a.bmp") into a fresh window's palette.
    static void loadLines(MainWindow& window, ListFixture& fixture, const QStringList& lines)
    {
        fixture.writeBitmap(QStringLiteral("a.bmp"), {12, 8}, Qt::red);
        fixture.writeList(QStringLiteral("list.txt"),
                          QStringList{listLine(QStringLiteral("Good"), QStringLiteral("a.bmp"))} + lines);
        window.palette().list_folder = fixture.folder();
        window.palette().list_file = fixture.path(QStringLiteral("list.txt"));
        load_building_list(window.palette());
    }

private slots:
    void refusedPicturesKeepTheTownAndTheEntriesBefore_data()
    {
        QTest::addColumn<QSize>("size");      // a picture to write as big.png; empty for none
        QTest::addColumn<QString>("fileName"); // as the list names it
        QTest::addColumn<QString>("expected"); // a part of the Image Warning
        QTest::newRow("40000 x 1") << QSize(40000, 1) << QStringLiteral("big.png")
                                   << QStringLiteral("is 40000 x 1 pixels. A building can be at most 4096 x 4096 pixels.");
        QTest::newRow("one past the limit") << QSize(1, 4097) << QStringLiteral("big.png")
                                            << QStringLiteral("is 1 x 4097 pixels.");
        QTest::newRow("1 MB file name") << QSize() << QString(1 << 20, QLatin1Char('n')) + QStringLiteral(".bmp")
                                        << QString(QChar(0x2026)) + QString(20, QLatin1Char('n'));
        QTest::newRow("named like markup") << QSize() << QStringLiteral("<b>b</b>.bmp")
                                           << QStringLiteral("/<b>b</b>.bmp'. Please repair this file.");
    }
    void refusedPicturesKeepTheTownAndTheEntriesBefore()
    {
        QFETCH(QSize, size);
        QFETCH(QString, fileName);
        QFETCH(QString, expected);
        ScopedScriptedPlatform scripted;
        ListFixture fixture;
        if (!size.isEmpty())
            writePng(fixture.path(fileName), size);
        MainWindow window;
        const QImage town = window.document().image().copy();
        loadLines(window, fixture, {listLine(QStringLiteral("Hostile"), fileName)});

        QCOMPARE(scripted->messages.size(), size_t(1));
        QCOMPARE(scripted->messages[0].title, QStringLiteral("Image Warning"));
        QVERIFY2(scripted->messages[0].text.contains(expected), qPrintable(scripted->messages[0].text.left(300)));
        QVERIFY(scripted->messages[0].text.size() < 400);
        QCOMPARE(window.ListHolder()->DisplayList(0)->image().size(), QSize(12, 8));
        QCOMPARE(window.document().image(), town);
        QVERIFY(!window.document().isChanged());
        QVERIFY(!window.ListHolder()->isHidden());
    }

    void aPictureAtTheLimitIsTaken()
    {
        ScopedScriptedPlatform scripted;
        ListFixture fixture;
        writePng(fixture.path(QStringLiteral("wide.png")), {4096, 1});
        MainWindow window;
        loadLines(window, fixture, {listLine(QStringLiteral("Wall"), QStringLiteral("wide.png"))});
        QVERIFY(scripted->messages.empty());
        QCOMPARE(window.palette().last_building_index, 1);
        QCOMPARE(window.ListHolder()->DisplayList(1)->image().size(), QSize(4096, 1));
    }

    void namesAreShownAsWritten()
    {
        ScopedScriptedPlatform scripted;
        ListFixture fixture;
        fixture.writeBitmap(QStringLiteral("b.bmp"), {5, 5}, Qt::blue);
        MainWindow window;
        const QString name = QStringLiteral("<h1>Hall</h1><img src=x>");
        loadLines(window, fixture, {listLine(name, QStringLiteral("b.bmp"))});
        QLabel* label = window.ListHolder()->DisplayName(1);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->text().trimmed(), name);
    }

    void latin1ListFindsAccentedBitmaps()
    {
        ScopedScriptedPlatform scripted;
        ListFixture fixture;
        fixture.writeBitmap(QStringLiteral("caf\u00e9.bmp"), {6, 4}, Qt::blue);
        QFile list(fixture.path(QStringLiteral("latin1.txt")));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write(listLine(QStringLiteral("Caf\u00e9"), QStringLiteral("caf\u00e9.bmp")).toLatin1() + "\r\n");
        list.close();
        MainWindow window;
        window.palette().list_folder = fixture.folder();
        window.palette().list_file = list.fileName();
        load_building_list(window.palette());
        QVERIFY(scripted->messages.empty());
        QCOMPARE(window.ListHolder()->DisplayName(0)->text().trimmed(), QStringLiteral("Caf\u00e9"));
        QCOMPARE(window.ImageListBuilding().picture().size(), QSize(6, 4));
    }

    // One palette picture per distinct file; a list past the budget says so and keeps what fits.
    void palettePicturesAreSharedAndBudgeted()
    {
        ScopedScriptedPlatform scripted;
        ListFixture fixture;
        fixture.writeBitmap(QStringLiteral("same.bmp"), {100, 100}, Qt::blue);
        fixture.writeBitmap(QStringLiteral("other.bmp"), {100, 100}, Qt::green);
        MainWindow window;
        window.palette().picture_budget = 2 * 100 * 100 * 4;
        loadLines(window, fixture, {listLine(QStringLiteral("One"), QStringLiteral("same.bmp")),
                                    listLine(QStringLiteral("Two"), QStringLiteral("same.bmp")),
                                    listLine(QStringLiteral("Three"), QStringLiteral("other.bmp"))});
        const PalettePanel& panel = *window.ListHolder();
        QCOMPARE(panel.DisplayList(1)->image().constBits(), panel.DisplayList(2)->image().constBits());
        QCOMPARE(scripted->messages.size(), size_t(1));
        QCOMPARE(scripted->messages[0].title, QStringLiteral("Image Warning"));
        QVERIFY2(scripted->messages[0].text.contains(QStringLiteral("Only its first 3 buildings are loaded.")),
                 qPrintable(scripted->messages[0].text));
    }

    void pipesAreNotWaitedFor_data()
    {
        QTest::addColumn<bool>("town");
        QTest::newRow("building list") << false;
        QTest::newRow("town file") << true;
    }
    void pipesAreNotWaitedFor()
    {
        QFETCH(bool, town);
        ScopedScriptedPlatform scripted;
        ListFixture fixture;
        const QString pipe = fixture.path(town ? QStringLiteral("pipe.bmp") : QStringLiteral("pipe.txt"));
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        MainWindow window;
        const QImage before = window.document().image().copy();
        if (town) {
            scripted->chooseFile(pipe);
            window.menus().mOpen->trigger();
            QVERIFY(waitForOpen(window));
        } else {
            window.palette().list_folder = fixture.folder();
            window.palette().list_file = pipe;
            load_building_list(window.palette());
        }
        QCOMPARE(scripted->messages.size(), size_t(1));
        QCOMPARE(scripted->messages[0].title, QStringLiteral("File Warning"));
        QCOMPARE(window.document().image(), before);
    }

    // A turned picture there is no memory for leaves the building as it was, with a message.
    void rotationWithoutMemoryKeepsTheBuilding()
    {
#ifdef BURGOLAN_SANITIZED
        QSKIP("the sanitizers reserve more address space than the cap leaves");
#endif
        ScopedScriptedPlatform scripted;
        ListFixture fixture;
        writePng(fixture.path(QStringLiteral("wall.png")), {4096, 2});
        MainWindow window;
        loadLines(window, fixture, {listLine(QStringLiteral("Wall"), QStringLiteral("wall.png"))});
        QVERIFY(scripted->messages.empty());
        window.ListHolder()->DisplayList(1)->clicked(Qt::NoModifier);
        QCOMPARE(window.ImageListBuilding().picture().size(), QSize(4096, 2));

        // 45 degrees needs a 4097 x 4097 picture (64 MB) several times over; leave room for less.
        AddressSpaceCap cap(qint64(40) << 20);
        QVERIFY(cap.active());
        window.menus().mRotateDegrees[1]->trigger();
        cap.lift();

        QCOMPARE(scripted->messages.size(), size_t(1));
        QCOMPARE(scripted->messages[0].title, QStringLiteral("Image Warning"));
        QVERIFY(scripted->messages[0].text.startsWith(QStringLiteral("There is not enough memory to turn the building")));
        QCOMPARE(window.ImageListBuilding().picture().size(), QSize(4096, 2));
        QCOMPARE(window.ImageListBuilding().keyed().size(), QSize(4096, 2));
    }
};

QTEST_MAIN(TestHostileLists)
#include "test_hostile_lists.moc"
