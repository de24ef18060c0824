// Opening a town beside the event loop: every way in (Open Town, Recent Towns, a drop, the
// command line) reads the file on another thread and replaces the town once it is all in; a
// cancelled or failed open leaves the town, its file, its saved state and its history as they
// were; the window takes no input meanwhile; closing it stops the read.
#include "app/main_window.h"
#include "canvas/town_canvas.h"
#include "core/files/bmp/bmp_writer.h"
#include "town/files/town_reader.h"
#include "files/recent_towns.h"
#include "palette/building_palette.h"
#include "palette/load_building_list.h"
#include "support/canvas_mouse.h"
#include "support/core/picture_files.h"
#include "support/core/town_fill.h"
#include "support/list_fixture.h"
#include "support/open_wait.h"
#include "support/scripted_platform.h"
#include "support/town_state.h"
#include "town/town_document.h"
#include "town/town_file/ora_file.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>

using namespace burgolan;
using namespace burgolan::test;
using namespace burgolan::testing;

namespace {

enum class Entry { OpenTown, RecentTowns, Drop, CommandLine };

// Drops `path` on the town view; true when the window took it.
bool dropFile(MainWindow& window, const QString& path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = window.PictureTownHolder()->mapTo(&window, QPoint(50, 50));
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &drop);
    return move.isAccepted() && drop.isAccepted();
}

// Starts opening `path` the way `entry` does; false when that way refused to.
bool startOpen(MainWindow& window, ScriptedPlatform& scripted, Entry entry, const QString& path)
{
    switch (entry) {
    case Entry::OpenTown:
        scripted.chooseFile(path);
        window.menus().mOpen->trigger();
        return true;
    case Entry::RecentTowns: {
        rememberRecentTown(path);
        QMenu& recent = *window.menus().mRecent;
        emit recent.aboutToShow();
        for (QAction* item : recent.actions())
            if (item->text().endsWith(QFileInfo(path).fileName())) {
                item->trigger();
                return true;
            }
        return false;
    }
    case Entry::Drop:
        return dropFile(window, path);
    case Entry::CommandLine:
        return window.townOpener().openNamed(QFile::encodeName(path));
    }
    return false;
}

void stamp(TownDocument& document, QPoint at, QRgb colour)
{
    test::fillArea(document, QRect(at, QSize(3, 3)), QColor(colour), QStringLiteral("Stamp"));
}

// What an open that does not complete must leave exactly as it was.
struct TownState {
    QImage pixels;
    QString fileName, townFile, townFolder;
    bool changed = false;
    bool canUndo = false, canRedo = false;
    QString undoText, redoText;
    qint64 historyBytes = 0;

    static TownState of(MainWindow& window)
    {
        const TownDocument& document = window.document();
        return {document.image().copy(), document.fileName(), window.townFiles().town_file,
                window.townFiles().town_folder, document.isChanged(), document.canUndo(), document.canRedo(),
                document.undoText(), document.redoText(), qint64(document.historyBytes())};
    }
    bool operator==(const TownState&) const = default;
};

} // namespace

class TestTownOpening : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString writeBmp(const QString& name, QSize size, quint32 seed)
    {
        const QString path = dir_.filePath(name);
        return writeTownFile(path, randomPicture(size.width(), size.height(), QImage::Format_RGB32, seed), nullptr)
            ? path : QString();
    }

    // A Burgolan town of `buildings` small buildings over a picture.
    QString writeItemsTown(const QString& name, int buildings)
    {
        TownDocument document;
        document.replaceTown(randomPicture(1500, 1200, QImage::Format_RGB32, 46));
        for (int k = 0; k < buildings; ++k) {
            QImage hut(8 + k % 5, 6, QImage::Format_ARGB32_Premultiplied);
            hut.fill(qRgb(k % 256, 90, 40));
            document.addItem(BuildingItem{hut, QPoint(k * 37 % 1490, k * 53 % 1190)});
        }
        const QString path = dir_.filePath(name);
        QString error;
        return writeOraFile(path, document.image(), document.items(), error) ? path : QString();
    }

private slots:
    void everyEntryOpensTheTown_data()
    {
        QTest::addColumn<Entry>("entry");
        QTest::newRow("Open Town") << Entry::OpenTown;
        QTest::newRow("Recent Towns") << Entry::RecentTowns;
        QTest::newRow("drop") << Entry::Drop;
        QTest::newRow("command line") << Entry::CommandLine;
    }
    void everyEntryOpensTheTown()
    {
        QFETCH(Entry, entry);
        const QString path = dir_.filePath(QStringLiteral("harbour.png"));
        const QImage picture = townPicture(120, 90, 41);
        QVERIFY(picture.save(path));
        ScopedScriptedPlatform scripted;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QVERIFY(startOpen(window, *scripted, entry, path));

        // Read beside the event loop: nothing has changed until the loop hears the read ended.
        QVERIFY(window.townOpener().busy());
        QCOMPARE(window.document().size(), QSize(800, 600));
        QVERIFY(waitForOpen(window));
        QVERIFY(sameColours(window.document().image(), picture));
        QCOMPARE(window.PictureTown()->size(), QSize(120, 90));
        QCOMPARE(window.document().fileName(), path);
        QCOMPARE(window.townFiles().town_file, path);
        QVERIFY(!window.document().isChanged());
        QVERIFY(scripted->messages.empty());
        // One bar, counting thousandths of the file, brought to its end.
        QCOMPARE(scripted->backgroundProgress, 1);
        QCOMPARE(scripted->progressTexts, QStringList{QStringLiteral("Opening harbour.png...")});
        QCOMPARE(scripted->progressSteps, std::vector<int>{TownOpener::kSteps});
        QCOMPARE(scripted->progressReports.back(), TownOpener::kSteps);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // A picture with transparency opens over the window's background colour, whatever it is:
    // clear pixels are that colour exactly, opaque ones keep theirs.
    void transparencyOpensOverTheStylesBackground_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::newRow("as at start") << QColor();
        QTest::newRow("another colour") << QColor(70, 140, 30);
    }
    void transparencyOpensOverTheStylesBackground()
    {
        QFETCH(QColor, background);
        QImage picture(40, 30, QImage::Format_ARGB32);
        picture.fill(qRgba(200, 10, 10, 0)); // a red hidden under clear pixels
        for (int x = 0; x < 40; ++x)
            picture.setPixel(x, 10, qRgb(5, 6, 7));
        const QString path = dir_.filePath(QStringLiteral("clear.png"));
        QVERIFY(picture.save(path));
        ScopedScriptedPlatform scripted;
        MainWindow window;
        if (background.isValid())
            window.style().BackColor = background;
        const QRgb expected = window.style().BackColor.rgb();
        QVERIFY(startOpen(window, *scripted, Entry::OpenTown, path));
        QVERIFY(waitForOpen(window));
        const QImage& town = window.document().image();
        QCOMPARE(town.size(), picture.size());
        QCOMPARE(town.pixel(3, 3), expected);
        QCOMPARE(town.pixel(39, 29), expected);
        QCOMPARE(town.pixel(20, 10), qRgb(5, 6, 7));
    }

    void openThatDoesNotCompleteKeepsTheTown_data()
    {
        QTest::addColumn<int>("cancelAt"); // the bar's step at which the user cancels; -1 never
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<bool>("townFile"); // a Burgolan town with items, not a picture
        QTest::newRow("cancelled at once") << 0 << false << false;
        QTest::newRow("cancelled during the read") << 1 << false << false;
        QTest::newRow("cancelled as the last bytes came in") << TownOpener::kSteps << false << false;
        QTest::newRow("damaged file") << -1 << true << false;
        QTest::newRow("town file cancelled at once") << 0 << false << true;
        QTest::newRow("town file cancelled as its last items are drawn") << TownOpener::kSteps << false << true;
        QTest::newRow("damaged town file") << -1 << true << true;
    }
    void openThatDoesNotCompleteKeepsTheTown()
    {
        QFETCH(int, cancelAt);
        QFETCH(bool, damaged);
        QFETCH(bool, townFile);
        const QString old = writeBmp(QStringLiteral("old.bmp"), {200, 150}, 42);
        QString path = townFile ? writeItemsTown(QStringLiteral("new.ora"), 5000)
                                : writeBmp(QStringLiteral("new.bmp"), {1500, 1200}, 43);
        if (damaged) {
            QFile file(path);
            QVERIFY(file.resize(file.size() / 2));
        }
        ScopedScriptedPlatform scripted;
        MainWindow window;
        scripted->chooseFile(old);
        window.menus().mOpen->trigger();
        QVERIFY(waitForOpen(window));
        const QImage opened = window.document().image().copy();
        stamp(window.document(), {10, 10}, 0xff102030);
        stamp(window.document(), {20, 20}, 0xff405060);
        window.document().undo(); // both an undo and a redo to keep
        const TownState before = TownState::of(window);
        QVERIFY(before.changed && before.canUndo && before.canRedo);
        scripted->messages.clear();
        scripted->cancelProgressAt = cancelAt;
        scripted->questionAnswers.push_back(true);

        scripted->chooseFile(path);
        window.menus().mOpen->trigger();
        QVERIFY(waitForOpen(window));

        QVERIFY(TownState::of(window) == before);
        QCOMPARE(scripted->messages.size(), size_t(damaged ? 2 : 1));
        QCOMPARE(scripted->messages[0].title, QStringLiteral("Load Map Warning")); // asked first, as ever
        if (damaged) {
            QCOMPARE(scripted->messages[1].title, QStringLiteral("File Warning"));
            QCOMPARE(scripted->messages[1].text, QStringLiteral("There is a problem with your file. Not loaded."));
            QCOMPARE(scripted->messages[1].details, readTownFile(path).error);
            QVERIFY(!scripted->messages[1].waitPointer);
        }
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // The history still works on the old town.
        window.document().undo();
        QVERIFY(window.document().image() == opened);
    }

    // While an open runs, clicks on the town, shortcuts and drops do nothing; afterwards they
    // work again.
    void theWindowTakesNoInputWhileOpening()
    {
        ListFixture fixture;
        fixture.writeBitmap(QStringLiteral("hut.bmp"), {12, 8}, Qt::darkRed);
        fixture.writeList(QStringLiteral("huts.txt"), {listLine(QStringLiteral("Hut"), QStringLiteral("hut.bmp"))});
        const QString path = writeBmp(QStringLiteral("slow.bmp"), {300, 200}, 44);
        const QString other = writeBmp(QStringLiteral("other.bmp"), {30, 20}, 45);
        ScopedScriptedPlatform scripted;
        MainWindow window;
        window.palette().list_folder = fixture.folder();
        window.palette().list_file = fixture.path(QStringLiteral("huts.txt"));
        load_building_list(window.palette());
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        stamp(window.document(), {5, 5}, 0xff102030);
        setTownChanged(window.document(), false);
        const TownState before = TownState::of(window);
        scripted->cancelProgressAt = TownOpener::kSteps; // the open ends cancelled: the old town stays
        QWidget* canvas = window.PictureTown();

        scripted->chooseFile(path);
        window.menus().mOpen->trigger();
        QVERIFY(window.townOpener().busy());
        mousePress(canvas, {60, 50}, Qt::LeftButton);
        mouseRelease(canvas, {60, 50}, Qt::LeftButton);
        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!dropFile(window, other));
        QVERIFY(waitForOpen(window));

        QVERIFY(TownState::of(window) == before);
        QCOMPARE(scripted->dialogCalls, QStringList{"open"});
        // The same input once the open has ended: a stamp, then its undo by the shortcut.
        mousePress(canvas, {60, 50}, Qt::LeftButton);
        mouseRelease(canvas, {60, 50}, Qt::LeftButton);
        QCOMPARE(window.document().undoText(), QStringLiteral("Stamp"));
        QVERIFY(window.document().image() != before.pixels);
        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(window.document().image() == before.pixels);
    }

    void closingTheWindowStopsTheOpen_data()
    {
        QTest::addColumn<bool>("destroyed"); // gone without a close event
        QTest::newRow("window closed") << false;
        QTest::newRow("window destroyed") << true;
    }
    void closingTheWindowStopsTheOpen()
    {
        QFETCH(bool, destroyed);
        const QString path = writeBmp(QStringLiteral("big.bmp"), {2500, 2000}, 46);
        ScopedScriptedPlatform scripted;
        auto window = std::make_unique<MainWindow>();
        window->show();
        const QImage before = window->document().image().copy();
        scripted->chooseFile(path);
        window->menus().mOpen->trigger();
        QVERIFY(window->townOpener().busy());

        if (destroyed) {
            window.reset();
        } else {
            QVERIFY(window->close());
            QVERIFY(!window->townOpener().busy());
        }
        // The read's end, had it been announced, would now be delivered: nothing comes of it.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        if (window) {
            QVERIFY(window->document().image() == before);
            QVERIFY(!window->document().hasFile());
        }
        QVERIFY(scripted->messages.empty());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }
};

QTEST_MAIN(TestTownOpening)
#include "test_town_opening.moc"
