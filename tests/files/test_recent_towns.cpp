// File > Recent Towns: the last eight towns opened or saved, newest first, across runs; files
// that went away leave the list; choosing one opens it with Open Town's question.
#include "app/main_window.h"
#include "files/recent_towns.h"
#include "platform/settings.h"
#include "support/open_wait.h"
#include "support/scripted_platform.h"
#include "support/town_state.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

using namespace burgolan;
using namespace burgolan::test;

namespace {

// A single flat colour is enough, because the tests tell these towns apart by path and size, not
// by their pixels.
QString writeTown(const QTemporaryDir& dir, const QString& name, QSize size)
{
    QImage town(size, QImage::Format_RGB32);
    town.fill(Qt::darkGreen);
    const QString path = dir.filePath(name);
    town.save(path, "BMP");
    return path;
}

QStringList shownItems(QMenu& menu)
{
    // The menu is not popped up on screen here, so the signal a real opening would send is emitted
    // by hand before the entries are read.
    emit menu.aboutToShow();
    QStringList items;
    for (QAction* action : menu.actions())
        items << action->text();
    return items;
}

} // namespace

class TestRecentTowns : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and again before each data row, so a list stored
    // by one row cannot leak into the next.
    void init() { programSettings()->clear(); }

    void listKeepsTheNewestFirst_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("first") << QStringList() << "/t/a.bmp" << QStringList{"/t/a.bmp"};
        QTest::newRow("again moves to the top") << QStringList{"/t/b.bmp", "/t/a.bmp"} << "/t/a.bmp"
                                                << QStringList{"/t/a.bmp", "/t/b.bmp"};
        // Towns 0 to 7 fill the list. The first seven, 0 to 6, stay behind the new one, so 7 drops
        // off and the length is still eight.
        QStringList full;
        for (int i = 0; i < 8; ++i)
            full << QStringLiteral("/t/%1.bmp").arg(i);
        QStringList cut = full.mid(0, 7);
        cut.prepend(QStringLiteral("/t/new.bmp"));
        QTest::newRow("the oldest of eight goes") << full << "/t/new.bmp" << cut;
    }
    void listKeepsTheNewestFirst()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, added);
        QFETCH(QStringList, after);
        QCOMPARE(withRecentTown(before, added), after);
    }

    // A settings file can hold anything: the menu shows eight towns at most, each once.
    void storedListIsCutAndDeduplicatedWhenRead_data()
    {
        QTest::addColumn<QList<int>>("stored"); // indexes into twelve town files; -1: an empty name
        QTest::addColumn<QList<int>>("shown");
        QList<int> tenThousand;
        for (int i = 0; i < 10000; ++i)
            tenThousand << i % 12;
        QTest::newRow("ten thousand entries") << tenThousand << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("the same file many times") << QList<int>{3, 3, 5, 3, 5, 3} << QList<int>{3, 5};
        // The repeats of 0 and 1 are passed over, so the eighth different file is 7, at the tenth
        // entry, and 8 is left out. Cutting to eight entries before removing repeats would give
        // only seven files, 0 to 6.
        QTest::newRow("a later file fills a repeated one's place")
            << QList<int>{0, 1, 0, 2, 3, 4, 5, 6, 1, 7, 8} << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("empty names") << QList<int>{-1, 2, -1, 9} << QList<int>{2, 9};
    }
    void storedListIsCutAndDeduplicatedWhenRead()
    {
        QFETCH(QList<int>, stored);
        QFETCH(QList<int>, shown);
        QTemporaryDir dir;
        // The files have to exist on disk, since a path whose file is missing would drop out of
        // the list and upset the expected order.
        QStringList files;
        for (int i = 0; i < 12; ++i)
            files << writeTown(dir, QStringLiteral("town%1.bmp").arg(i), {4, 4});
        QStringList list;
        for (int i : stored)
            list << (i < 0 ? QString() : files.at(i));
        // Written straight into the settings, past the code that keeps the list in order, so
        // reading has to do the tidying.
        programSettings()->setValue(QStringLiteral("recentTowns"), list);
        QStringList expected;
        for (int i : shown)
            expected << files.at(i);

        QCOMPARE(recentTowns(), expected);
        MainWindow window;
        const QStringList items = shownItems(*window.menus().mRecent);
        QCOMPARE(items.size(), expected.size());
        // Entries carry a numbered prefix such as "&1 ", so only their endings are compared with
        // the file names.
        for (int i = 0; i < items.size(); ++i)
            QVERIFY2(items.at(i).endsWith(QFileInfo(expected.at(i)).fileName()), qPrintable(items.at(i)));
        QCOMPARE(programSettings()->value(QStringLiteral("recentTowns")).toStringList(), expected); // tidied
    }

    void openedAndSavedTownsAreOfferedAndReopened()
    {
        ScopedScriptedPlatform scripted;
        QTemporaryDir dir;
        const QString first = writeTown(dir, QStringLiteral("first.bmp"), {30, 20});
        const QString second = writeTown(dir, QStringLiteral("second.bmp"), {40, 10});
        const QString saved = dir.filePath(QStringLiteral("saved.bmp"));
        {
            // This window is destroyed at the end of the block. The later one can therefore learn
            // of the towns only through the settings, as a new run of the program would.
            MainWindow window;
            scripted->chooseFile(first);
            window.menus().mOpen->trigger();
            QVERIFY(waitForOpen(window));
            scripted->chooseFile(second);
            window.menus().mOpen->trigger();
            QVERIFY(waitForOpen(window));
            // The order of use is first, second, saved, so newest first gives saved, second,
            // first. With first deleted, two entries remain and second.bmp sits at index 1.
            scripted->chooseFile(saved);
            window.menus().mSaveAs->trigger();
            QCOMPARE(window.document().fileName(), saved);
        }
        QVERIFY(QFile::remove(first)); // gone before the next run opens the menu

        MainWindow window; // a later run
        QMenu& recent = *window.menus().mRecent;
        const QStringList items = shownItems(recent);
        QCOMPARE(items.size(), 2);
        QVERIFY2(items.at(0).startsWith(QStringLiteral("&1 ")) && items.at(0).endsWith(QStringLiteral("saved.bmp")),
                 qPrintable(items.join(QLatin1Char('|'))));
        QVERIFY(items.at(1).endsWith(QStringLiteral("second.bmp")));
        QCOMPARE(recentTowns().size(), 2); // the missing file left the stored list too

        // Marking the empty town as changed is what makes the reopening ask. The same entry is
        // chosen twice, answered no and then yes, to show that a refusal loads nothing and leaves
        // the entry usable.
        setTownChanged(window.document(), true);
        scripted->questionAnswers.push_back(false); // keep the drawing
        recent.actions().at(1)->trigger();
        QCOMPARE(scripted->messages.back().title, QStringLiteral("Load Map Warning"));
        QVERIFY(!window.document().hasFile());
        scripted->questionAnswers.push_back(true);
        recent.actions().at(1)->trigger();
        QVERIFY(waitForOpen(window));
        QCOMPARE(window.document().fileName(), second);
        QCOMPARE(window.document().size(), QSize(40, 10));
    }
};

QTEST_MAIN(TestRecentTowns)
#include "test_recent_towns.moc"
