// Burgolan towns (.ora) through the real Save Town As and Open Town: the items come back with the
// town, so that what is drawn over them later is taken back down to them; a picture changed by
// another program opens without items and says so; a damaged town file changes nothing.
#include "app/main_window.h"
#include "support/core/item_pictures.h"
#include "support/core/picture_files.h"
#include "support/core/png_bytes.h"
#include "support/core/zip_members.h"
#include "support/open_wait.h"
#include "support/scripted_platform.h"
#include "town/town_document.h"
#include "town/town_painter.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace burgolan;
using namespace burgolan::test;
using namespace burgolan::testing;

namespace {

// Saves a town of a building, a stroke and a label over a picture to `path` through Save Town As.
QImage saveTownWithItems(ScopedScriptedPlatform& scripted, const QString& path)
{
    MainWindow author;
    author.document().replaceTown(townPicture(160, 120, 4));
    stampPicture(author.document(), QPoint(10, 12), keyedBuilding(30, 20, qRgb(190, 30, 30)));
    paintDab(author.document(), QPointF(40.5, 30.25), 6, Qt::black, QColor(240, 200, 40));
    TextStyle style;
    style.HaloWidth = 2;
    printLabel(author.document(), QPointF(20.5, 60), QStringLiteral("Harbour"), style, QColor(10, 10, 90));
    scripted->chooseFile(path);
    author.menus().mSaveAs->trigger();
    return author.document().image().copy();
}

} // namespace

class TestTownFileItems : public QObject {
    Q_OBJECT
private slots:
    void savedItemsOpenAgain()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("harbour.ora"));
        ScopedScriptedPlatform scripted;
        const QImage saved = saveTownWithItems(scripted, path);
        QVERIFY(scripted->messages.empty());
        QVERIFY(fileBytes(path).startsWith("PK\x03\x04"));

        MainWindow window;
        scripted->chooseFile(path);
        window.menus().mOpen->trigger();
        QVERIFY(waitForOpen(window));
        QVERIFY(scripted->messages.empty());
        QCOMPARE(window.document().image(), saved);
        QCOMPARE(window.document().items().count(), std::size_t(3));
        QVERIFY(!window.document().isChanged());
        QVERIFY(!window.document().canUndo());
        QCOMPARE(window.document().fileName(), path);

        // A building over the opened items is taken back down to them.
        stampPicture(window.document(), QPoint(25, 20), keyedBuilding(50, 50, qRgb(0, 0, 200)));
        QVERIFY(window.document().image() != saved);
        window.document().undo();
        QCOMPARE(window.document().image(), saved);
    }

    void pictureChangedElsewhereOpensWithANotice()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("harbour.ora"));
        ScopedScriptedPlatform scripted;
        saveTownWithItems(scripted, path);
        const QImage retouched = townPicture(160, 120, 8);
        QVERIFY(changeMember(path, "mergedimage.png", qtPng(retouched)));

        MainWindow window;
        scripted->chooseFile(path);
        window.menus().mOpen->trigger();
        QVERIFY(waitForOpen(window));
        QCOMPARE(scripted->messages.size(), std::size_t(1));
        QCOMPARE(scripted->messages[0].kind, QStringLiteral("warning"));
        QCOMPARE(scripted->messages[0].title, QStringLiteral("Load Town"));
        QVERIFY2(scripted->messages[0].text.contains(QLatin1String("changed by another program")),
                 qPrintable(scripted->messages[0].text));
        QVERIFY(sameColours(window.document().image(), retouched));
        QCOMPARE(window.document().items().count(), std::size_t(0));
        QCOMPARE(window.document().fileName(), path);
    }

    void damagedTownFileChangesNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("harbour.ora"));
        ScopedScriptedPlatform scripted;
        saveTownWithItems(scripted, path);
        QVERIFY(changeMember(path, "burgolan/items.json", QByteArray("{\"format\": \"burgolan-town-items\"")));

        MainWindow window;
        window.document().replaceTown(townPicture(50, 40, 2));
        stampPicture(window.document(), QPoint(5, 5), keyedBuilding(10, 10, qRgb(0, 100, 0)));
        const QImage before = window.document().image().copy();
        scripted->questionAnswers.push_back(true);
        scripted->chooseFile(path);
        window.menus().mOpen->trigger();
        QVERIFY(waitForOpen(window));

        QCOMPARE(scripted->messages.size(), std::size_t(2)); // the discard question, then the warning
        const Message& warning = scripted->messages[1];
        QCOMPARE(warning.title, QStringLiteral("File Warning"));
        QVERIFY2(warning.details.contains(QLatin1String("harbour.ora cannot be opened as a Burgolan town")),
                 qPrintable(warning.details));
        QVERIFY2(warning.details.contains(QLatin1String("not JSON")), qPrintable(warning.details));
        QCOMPARE(window.document().image(), before);
        QCOMPARE(window.document().items().count(), std::size_t(1));
        QVERIFY(window.document().isChanged());
        QVERIFY(window.document().canUndo());
        QCOMPARE(window.document().fileName(), QString());
    }
};

QTEST_MAIN(TestTownFileItems)
#include "test_town_file_items.moc"
